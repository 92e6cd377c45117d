// The administered login against a student file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/io_faults.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "delivery/student_login.h"
#include "support/fakes.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using testing::TempFolder;
namespace lay = layout::student;

// The fields go to encodeStudent in the order name, password, progress, state. Its optional result
// is dereferenced directly, so these test values must encode.
std::string studentRecord(const std::string& name, const std::string& password, const std::string& state,
                          const std::string& progress = "") {
  return *encodeStudent({name, password, progress, state});
}

// Record numbers are 1-based and each record is lay::kLength bytes, so record i+1 holds
// records[i].
void writeStudents(const std::string& path, const std::vector<std::string>& records) {
  RecordFile file(path, lay::kLength);
  for (size_t i = 0; i < records.size(); ++i) file.write(i + 1, records[i]);
}

// One decideLogin case: the entries as read from the file, the typed name and password, the
// 1-based entry expected (0 for a refusal), and the refusal text then expected.
struct RuleCase {
  std::vector<StudentEntry> entries;
  const char* name;
  const char* password;
  size_t entry;
  const char* refusal;
};
class LoginRule : public ::testing::TestWithParam<RuleCase> {};
// The refusal text is checked only when no entry is chosen.
TEST_P(LoginRule, LastMatchWins) {
  const RuleCase& c = GetParam();
  const LoginDecision d = decideLogin(c.entries, c.name, c.password);
  EXPECT_EQ(d.entry, c.entry);
  if (c.entry == 0) {
    EXPECT_EQ(d.refusal, c.refusal);
  }
}

// Every Ann entry has the same name and password, so only the state and the order decide.
const StudentEntry kAnnPermit{"Ann", "pw", "", "PERMIT"};
const StudentEntry kAnnDeny{"Ann", "pw", "", "DENY"};
const StudentEntry kAnnDone{"Ann", "pw", "S- 80", "DONE"};
const StudentEntry kAnnOnline{"Ann", "pw", "q-3", "ONLINE"};
const StudentEntry kAnnOdd{"Ann", "pw", "", "WAITING"};
const StudentEntry kBob{"Bob", "x", "", "PERMIT"};

// Name and password must match exactly, including case. With several matches the last one decides:
// a PERMIT after a DENY admits entry 3, and a DONE after a PERMIT refuses. An unknown state such
// as WAITING is passed over in favour of an earlier PERMIT, but alone it reads as no match.
INSTANTIATE_TEST_SUITE_P(
    Rule, LoginRule,
    ::testing::Values(
        RuleCase{{kAnnPermit}, "Ann", "pw", 1, ""},
        RuleCase{{kAnnPermit}, "ann", "pw", 0, "Unrecognized User/Password"},
        RuleCase{{kAnnPermit}, "Ann", "PW", 0, "Unrecognized User/Password"},
        RuleCase{{}, "Ann", "pw", 0, "Unrecognized User/Password"},
        RuleCase{{kAnnDeny}, "Ann", "pw", 0, "The test administrator has denied you access to this test."},
        RuleCase{{kAnnOnline}, "Ann", "pw", 0, "Student is already logged on."},
        RuleCase{{kAnnDone}, "Ann", "pw", 0, "You have already taken this test."},
        RuleCase{{kAnnDeny, kBob, kAnnPermit}, "Ann", "pw", 3, ""},
        RuleCase{{kAnnPermit, kAnnDone}, "Ann", "pw", 0, "You have already taken this test."},
        RuleCase{{kAnnPermit, kAnnOdd}, "Ann", "pw", 1, ""},
        RuleCase{{kAnnOdd}, "Ann", "pw", 0, "Unrecognized User/Password"}),
    quiz::testing::numberedBy([](const RuleCase& c) { return std::string(c.name) + " " + c.password; }));

// Admission marks the chosen record ONLINE with progress q-1. Comparing the raw bytes before and
// after shows that the other records are untouched.
TEST(StudentFile, AdmissionWritesOnlineAndFirstQuestion) {
  TempFolder folder;
  const std::string path = folder.file("Student.DAT");
  writeStudents(path, {studentRecord("Ann", "pw", "DENY"), studentRecord("Bob", "x", "PERMIT"),
                       studentRecord("Ann", "pw", "PERMIT")});
  std::string before;
  {
    std::ifstream in(path, std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The file here is named Student.DAT while other tests use student.dat; inFolder finds both.
  const StudentFile file = StudentFile::inFolder(folder.str());
  const auto result = file.login("Ann", "pw");
  ASSERT_EQ(result.status, StudentFile::LoginStatus::Admitted);
  EXPECT_EQ(result.entry, 3u);
  const auto entries = file.entries();
  ASSERT_TRUE(entries);
  EXPECT_EQ((*entries)[2].state, "ONLINE");
  EXPECT_EQ((*entries)[2].progress, "q-1");
  EXPECT_EQ((*entries)[2].name, "Ann");
  EXPECT_EQ((*entries)[0].state, "DENY");
  // Only the chosen record changed.
  std::string after;
  {
    std::ifstream in(path, std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_EQ(after.size(), before.size());
  // Records 1 and 2, Ann's DENY and Bob's, must be byte-identical to before.
  EXPECT_EQ(after.substr(0, 2 * lay::kLength), before.substr(0, 2 * lay::kLength));
  // Now online: a second login is refused.
  const auto again = file.login("Ann", "pw");
  EXPECT_EQ(again.status, StudentFile::LoginStatus::Refused);
  EXPECT_EQ(again.refusal, "Student is already logged on.");
  // findEntry still returns entry 3 although it is now ONLINE, and returns 0 when nothing matches.
  EXPECT_EQ(file.findEntry("Ann", "pw"), 3u);
  EXPECT_EQ(file.findEntry("Nobody", ""), 0u);
}

TEST(StudentFile, CommittedFixtureAdmitsTheSecondEntry) {
  // permit-after-deny: "Ann"/"pw" DENY, then "Ann"/"pw" PERMIT, then "Cy"/"cy" DONE.
  TempFolder folder;
  std::filesystem::copy_file(std::string(QUIZ_FIXTURES_DIR) + "/student-permit-after-deny/student.dat",
                             folder.file("student.dat"));
  const StudentFile file = StudentFile::inFolder(folder.str());
  // The DONE entry is refused; Ann then gets entry 2, the PERMIT that follows her DENY.
  EXPECT_EQ(file.login("Cy", "cy").refusal, "You have already taken this test.");
  const auto result = file.login("Ann", "pw");
  EXPECT_EQ(result.status, StudentFile::LoginStatus::Admitted);
  EXPECT_EQ(result.entry, 2u);
}

TEST(StudentFile, MissingTruncatedAndGarbageFilesRefuseWithoutHarm) {
  TempFolder folder;
  const StudentFile file = StudentFile::inFolder(folder.str());
  // A missing file refuses as an unknown user and is not created by the attempt.
  EXPECT_EQ(file.login("Ann", "pw").refusal, "Unrecognized User/Password");
  EXPECT_FALSE(std::filesystem::exists(folder.file("student.dat")));

  // A file cut inside its second record: the tail reads as zeros, the first entry still works.
  const std::string good = studentRecord("Ann", "pw", "PERMIT");
  {
    std::ofstream out(folder.file("student.dat"), std::ios::binary);
    // One whole record followed by the first 150 bytes of a copy.
    out << good << good.substr(0, 150);
  }
  EXPECT_EQ(file.login("Ann", "pw").status, StudentFile::LoginStatus::Admitted);

  // Bytes that are no records at all.
  {
    std::ofstream out(folder.file("student.dat"), std::ios::binary | std::ios::trunc);
    // A fixed byte pattern rather than records from encodeStudent; the login must find no match in
    // it.
    for (int i = 0; i < 1000; ++i) out.put(static_cast<char>((i * 37) % 256));
  }
  const auto garbage = file.login("Ann", "pw");
  EXPECT_EQ(garbage.status, StudentFile::LoginStatus::Refused);
  EXPECT_EQ(garbage.refusal, "Unrecognized User/Password");
}

// A class's file is read in one pass: a login opens it a few times, not once a record (a 100 MB
// file made a login take seconds).
TEST(StudentFile, LoginReadsTheFileInOnePass) {
  TempFolder folder;
  {
    std::ofstream out(folder.file("student.dat"), std::ios::binary);
    // 3000 filler entries put Ann at entry 3001, with Bob's DENY after her.
    for (int i = 0; i < 3000; ++i) out << studentRecord("Student " + std::to_string(i), "pw", "PERMIT");
    out << studentRecord("Ann", "pw", "PERMIT") << studentRecord("Bob", "x", "DENY");
  }
  const StudentFile file = StudentFile::inFolder(folder.str());
  // An empty fault spec injects nothing; within its scope io::count tallies the opens made by the
  // login.
  const io::ScopedFaults counting({});
  const auto result = file.login("Ann", "pw");
  ASSERT_EQ(result.status, StudentFile::LoginStatus::Admitted);
  EXPECT_EQ(result.entry, 3001u);
  // Read every entry, read the chosen one, write it.
  EXPECT_LE(io::count(io::Op::Open), 3);
  const auto entries = file.entries();
  ASSERT_TRUE(entries);
  // Admitting entry 3001 must not shorten or reorder the file: all 3002 entries remain, and only
  // Ann's has changed.
  ASSERT_EQ(entries->size(), 3002u);
  EXPECT_EQ((*entries)[3000].state, "ONLINE");
  EXPECT_EQ((*entries)[3001].state, "DENY");
}

// Engines on several machines logging one student in at the same moment: the entry is checked and
// set ONLINE under its lock, so exactly one of them is admitted and the others are told the
// student is already logged on.
TEST(StudentFile, SimultaneousLoginsOfOneStudentAdmitOne) {
  TempFolder folder;
  // Ann sits between two other students, so the checks at the end can show her neighbours still at
  // PERMIT.
  writeStudents(folder.file("student.dat"),
                {studentRecord("Bob", "x", "PERMIT"), studentRecord("Ann", "pw", "PERMIT"), studentRecord("Cy", "c", "PERMIT")});
  const StudentFile file = StudentFile::inFolder(folder.str());
  constexpr int kEngines = 8;
  std::vector<pid_t> engines;
  for (int i = 0; i < kEngines; ++i) {
    // Each forked child is one engine. The children share the file on disk but not memory, so only
    // the file's locking can stop two of them from both being admitted. The exit codes are 0 for
    // admitted, 1 for already logged on and 2 for anything else.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const auto r = file.login("Ann", "pw");
      const bool already = r.status == StudentFile::LoginStatus::Refused && r.refusal == "Student is already logged on.";
      ::_exit(r.status == StudentFile::LoginStatus::Admitted ? 0 : already ? 1 : 2);
    }
    engines.push_back(pid);
  }
  // outcomes[k] counts the children that exited with code k; the expected result is one 0, seven
  // 1s and no 2.
  std::vector<int> outcomes(3, 0);
  for (pid_t pid : engines) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ++outcomes[static_cast<size_t>(WEXITSTATUS(status))];
  }
  EXPECT_EQ(outcomes, (std::vector<int>{1, kEngines - 1, 0}));
  const auto entries = file.entries();
  ASSERT_TRUE(entries);
  EXPECT_EQ((*entries)[1], (StudentEntry{"Ann", "pw", "q-1", "ONLINE"}));
  EXPECT_EQ((*entries)[0].state, "PERMIT");
  EXPECT_EQ((*entries)[2].state, "PERMIT");
}

TEST(StudentFile, UnreadableFileIsAFileError) {
  TempFolder folder;
  // A directory where student.dat should be makes the read fail, which must give FileError rather
  // than a refusal.
  std::filesystem::create_directory(folder.file("student.dat"));
  EXPECT_EQ(StudentFile::inFolder(folder.str()).login("Ann", "pw").status, StudentFile::LoginStatus::FileError);
}

}  // namespace
}  // namespace quiz
