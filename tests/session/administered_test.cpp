/*
 * Checks how a sitting in NETWORK delivery mode reports each student's progress and final score
 * into the shared, enciphered student file, and how the student_status helpers read and format
 * those reports. The Administered fixture writes a class file with Ann in it twice, loads a
 * session as Ann and clears the host's call record. Each test then answers or moves, and reads
 * entries back through readStudent. Failures to open or lock the file are cured inside the prompt
 * callback, so a retried write can be seen to succeed. The last tests call student_status directly
 * to count file opens and to check the score text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/io_faults.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/shared_file.h"
#include "common/student_records.h"
#include "common/text_cipher.h"
#include "session/student_status.h"
#include "session/test_session.h"
#include "session_fixture.h"

namespace quiz {
namespace {

using testing::choiceQuestions;

// One student's entry as plain text; writeStudents enciphers each field and readStudent deciphers
// them.
struct Entry {
  std::string name, password, progress, state;
};

// Removes the file first so no record from an earlier test survives. Entry i goes to record i + 1,
// so record numbers start at 1. Four bytes of the second reserved field are set to "keep" so that
// readStudent can show a session's write leaves bytes outside its fields alone.
void writeStudents(const std::string& path, const std::vector<Entry>& entries) {
  std::filesystem::remove(path);
  RecordFile file(path, layout::student::kLength);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string record(layout::student::kLength, ' ');
    setField(record, layout::student::kName, cipher::encipher(entries[i].name));
    setField(record, layout::student::kPassword, cipher::encipher(entries[i].password));
    setField(record, layout::student::kProgress, cipher::encipher(entries[i].progress));
    setField(record, layout::student::kState, cipher::encipher(entries[i].state));
    record.replace(layout::student::kReserved2.offset, 4, "keep");
    file.write(i + 1, record);
  }
}

// Reads 1-based record n, checks that the reserved marker survived and returns the deciphered
// fields.
Entry readStudent(const std::string& path, size_t n) {
  const auto record = RecordFile(path, layout::student::kLength).read(n);
  EXPECT_TRUE(record.has_value());
  EXPECT_EQ(record->substr(layout::student::kReserved2.offset, 4), "keep");
  return {cipher::decipher(getField(*record, layout::student::kName)),
          cipher::decipher(getField(*record, layout::student::kPassword)),
          cipher::decipher(getField(*record, layout::student::kProgress)),
          cipher::decipher(getField(*record, layout::student::kState))};
}

class Administered : public testing::SittingTest {
 protected:
  std::string students() const { return dir.file("student.dat"); }

  // Ann holds records 1 and 3 and Bob holds record 2, so the tests can tell that only the last
  // matching entry is written. The student is set before load. The host's calls are cleared after
  // load, so later checks see only what the moves caused.
  void startNetwork(int questions) {
    header.deliveryMode = "NETWORK";
    writeStudents(dir.file("student.dat"),
                  {{"Ann", "pw", "q-1", "ONLINE"}, {"Bob", "pw", "q-1", "ONLINE"}, {"Ann", "pw", "q-1", "ONLINE"}});
    // Administered delivery uses the question file as it is: no OrigQ.dat.
    testing::writeHeader(dir.file("Test.dat"), header);
    testing::writeQuestions(dir.file("qzqd.dat"), choiceQuestions(questions));
    data.setFolders(dir.str(), "");
    session = std::make_unique<TestSession>(data, prompts, platform, host);
    host.session = session.get();
    session->setNetworkStudent("Ann", "pw");
    session->load();
    host.calls.clear();
  }
};

// Each move reports the question the student moves to; a refused Next the one they stay on.
TEST_F(Administered, EveryMoveReportsTheQuestionInTheLastMatchingEntry) {
  startNetwork(4);
  answer("A");
  // Answering question 1 moves to question 2, so the entry now names q-2.
  EXPECT_EQ(readStudent(students(), 3).progress, "q-2");
  session->next();  // nothing chosen: refused
  EXPECT_EQ(session->current(), 2);
  EXPECT_EQ(readStudent(students(), 3).progress, "q-2");
  answer("A");
  EXPECT_EQ(readStudent(students(), 3).progress, "q-3");
  // Going back from question 3 reports question 2, the question being moved to.
  session->back();
  EXPECT_EQ(readStudent(students(), 3).progress, "q-2");
  EXPECT_EQ(readStudent(students(), 1).progress, "q-1");  // an earlier match is not the student's
  EXPECT_EQ(readStudent(students(), 2).progress, "q-1");
  EXPECT_EQ(readStudent(students(), 3).state, "ONLINE");
}

TEST_F(Administered, FinalReportWritesScoreAndDoneWithoutRestore) {
  startNetwork(2);
  const std::string questions = fileBytes("qzqd.dat");
  answer("A");
  EXPECT_THROW(answer("B"), ProgramEnded);
  const Entry e = readStudent(students(), 3);
  // The final report replaces the progress with the score text and the state with DONE.
  EXPECT_EQ(e.progress, "S- 500");
  EXPECT_EQ(e.state, "DONE");
  EXPECT_EQ(readStudent(students(), 1).state, "ONLINE");
  // The question file is compared byte for byte to show that nothing is restored over it at the
  // end.
  EXPECT_EQ(fileBytes("qzqd.dat"), questions);
  EXPECT_TRUE(host.called("block onend"));
}

TEST_F(Administered, AdministratorDoneEndsAtTheNextMoveWithoutReviewList) {
  startNetwork(4);
  session->setMarkBox(true);
  answer("");
  // The file is rewritten mid-sitting, leaving a single Ann entry marked DONE. The next move reads
  // that state and ends the sitting at score 0, even though a question is marked, so no review
  // list is offered.
  writeStudents(students(), {{"Ann", "pw", "q-2", "DONE"}});
  EXPECT_THROW(answer("A"), ProgramEnded);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Test Ended: Your test administrator has ended this test.\r\n\r\n"
                                                  "Your score will now be calculated and submitted."}));
  EXPECT_TRUE(host.callsStartingWith("marked list").empty());
  EXPECT_EQ(session->answers()[1].visits, 0);  // the move never happened
  const Entry e = readStudent(students(), 1);
  EXPECT_EQ(e.progress, "S- 0");
  EXPECT_EQ(e.state, "DONE");
}

TEST_F(Administered, BusyStudentFileIsRetriedThroughThePrompt) {
  startNetwork(3);
  const std::string saved = fileBytes("student.dat");
  // A directory in place of the file makes the open fail. The prompt callback puts the saved bytes
  // back, so the retry after the single message succeeds.
  std::filesystem::remove(students());
  std::filesystem::create_directory(students());  // cannot be read as a file
  prompts.onInformation = [&](const std::string&) {
    std::filesystem::remove(students());
    paths::writeFileAtomic(students(), saved);
  };
  answer("A");
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Database Syncronization Message: Client was unable to synchronize with the Server. "
                            "Click OK to try again. If this problem persists, contact your test administrator."}));
  EXPECT_EQ(readStudent(students(), 3).progress, "q-2");
  EXPECT_EQ(session->current(), 2);
}

// The student's entry locked by another program for longer than the wait (the administrator's
// tool, another engine): the move asks to try again, and goes on once the lock is gone. The
// entries of other students are free all the while.
TEST_F(Administered, LockedEntryIsRetriedThroughThePrompt) {
  startNetwork(3);
  const LockWait saved = students::lockWait();
  // The wait is cut to 30 ms so that each failed lock attempt gives up quickly; the saved wait is
  // put back after the move.
  const LockWait shortWait{std::chrono::milliseconds(30), std::chrono::milliseconds(2)};
  students::setLockWait(shortWait);
  auto holder = SharedFile::open(students(), false);
  ASSERT_TRUE(holder);
  const auto lay = layout::student::kLength;
  // Locks the third record, Ann's last entry, which is the one the move must write.
  ASSERT_EQ(holder->lock(2 * lay, lay, true, shortWait), SharedFile::Lock::Held);
  prompts.onInformation = [&](const std::string&) {
    // The lock is released while the second prompt is showing, so the move fails twice and
    // succeeds on the third try.
    if (prompts.shown.size() == 2) holder.reset();
  };
  answer("A");
  students::setLockWait(saved);
  const std::string retry =
      "Database Syncronization Message: Client was unable to synchronize with the Server. "
      "Click OK to try again. If this problem persists, contact your test administrator.";
  EXPECT_EQ(messages(), (std::vector<std::string>{retry, retry}));
  EXPECT_EQ(readStudent(students(), 3).progress, "q-2");
  EXPECT_EQ(session->current(), 2);
}

TEST_F(Administered, NoMatchingEntryWritesNothing) {
  startNetwork(2);
  // Matching is case-sensitive, so "ann" matches no entry: neither the move nor the final report
  // writes or prompts.
  session->setNetworkStudent("ann", "pw");  // names match with capitals
  const std::string before = fileBytes("student.dat");
  answer("A");
  EXPECT_THROW(answer("A"), ProgramEnded);
  EXPECT_EQ(fileBytes("student.dat"), before);
  EXPECT_TRUE(prompts.shown.empty());
}

// A class's file is read in one pass for each report, not opened again for every record (a 100 MB
// file made every move take seconds).
TEST(StudentStatus, ReportsReadTheFileInOnePass) {
  testing::TempFolder dir;
  // 3000 other entries put Ann at record 3001 and Bob at 3002, so opening the file once per record
  // would far exceed the limits checked below.
  std::vector<Entry> entries(3000, Entry{"Someone", "else", "", "PERMIT"});
  entries.push_back({"Ann", "pw", "q-1", "ONLINE"});
  entries.push_back({"Bob", "pw", "q-1", "ONLINE"});
  writeStudents(dir.file("student.dat"), entries);
  {
    // An empty fault list injects nothing and only counts the file operations within this scope.
    const io::ScopedFaults counting({});
    EXPECT_EQ(student_status::reportProgress(dir.file("student.dat"), "Ann", "pw", 7),
              student_status::Outcome::Written);
    // Find the entry, read it, write it, read its state again.
    EXPECT_LE(io::count(io::Op::Open), 4);
  }
  // Only Ann's entry takes the new progress; Bob's entry, next to it, keeps q-1.
  EXPECT_EQ(readStudent(dir.file("student.dat"), 3001).progress, "q-7");
  EXPECT_EQ(readStudent(dir.file("student.dat"), 3002).progress, "q-1");
  const io::ScopedFaults counting({});
  EXPECT_EQ(student_status::reportFinal(dir.file("student.dat"), "Bob", "pw", 50), student_status::Outcome::Written);
  EXPECT_LE(io::count(io::Op::Open), 3);
  EXPECT_EQ(readStudent(dir.file("student.dat"), 3002).state, "DONE");
}

TEST(FinalProgressText, FitsTheSevenCharacterField) {
  // The score follows "S- " and must fit seven characters. 66.66667 becomes 66.7, seven characters
  // in all. 333.33334 drops to 333, since 333.3 would need eight. 12345 loses the space to fit.
  const std::vector<std::pair<float, std::string>> table = {
      {850.0f, "S- 850"},   {0.0f, "S- 0"},        {1000.0f, "S- 1000"}, {333.33334f, "S- 333"},
      {66.66667f, "S- 66.7"}, {12.5f, "S- 12.5"}, {12345.0f, "S-12345"}};
  for (const auto& [score, text] : table) EXPECT_EQ(student_status::finalProgressText(score), text) << score;
}

}  // namespace
}  // namespace quiz
