/*
 * Tests how a sitting ends by driving a TestSession through the fixture's start and answer
 * helpers, then reading what the fake host and prompts recorded. Each case checks the order of
 * host calls at the end and the session log written to the folder. It also checks that the bank
 * held aside in OrigQ.dat is moved back into qzqd.dat. Further cases cover the end-of-sitting
 * review list, the End button's confirmation, a re-entered end routine, enterprise correctness
 * flags, sittings that are too short and the missed-only reset under injected I/O failures. In
 * every case here the end shows up as a thrown ProgramEnded, so each ending step is wrapped in
 * EXPECT_THROW.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "common/io_faults.h"
#include "common/paths.h"
#include "session/session_log.h"
#include "session/test_session.h"
#include "session_fixture.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using testing::choiceQuestion;
using testing::choiceQuestions;

// The fixture has a six-question bank and a three-question sitting taken out of order (Q5, Q2,
// Q4). This lets checks on the bank tell a sitting position apart from a bank number.
class EndOfSitting : public testing::SittingTest {
 protected:
  std::vector<QuestionRecord> bank = choiceQuestions(6);
  std::vector<QuestionRecord> sitting = {choiceQuestion("Q5", "A"), choiceQuestion("Q2", "A"),
                                         choiceQuestion("Q4", "A")};

  // Reads bank question n through a separate TestData pointed at the test folder. It therefore
  // sees what was written to the folder's files, not anything the session holds in memory.
  QuestionRecord bankRecord(int n) {
    TestData reader(prompts, platform);
    reader.setFolders(dir.str(), "");
    return reader.readQuestionCopy(n);
  }
};

// The third answer ends the sitting. The two hooks below look at the folder at the moment the
// score report runs and at the moment the onend block runs.
TEST_F(EndOfSitting, FixedOrderReportLogOnEndRestore) {
  header.showScoreReport = "1";
  start(sitting, bank);
  // Snapshot of the held-aside bank, taken right after start. It is compared with qzqd.dat once
  // the bank has been put back.
  const std::string bankBytes = fileBytes("OrigQ.dat");
  answer("A");
  answer("B");
  // Cleared so that only the calls made by the ending answer are compared below.
  host.calls.clear();
  // logBeforeReport starts true, so the check below also fails if the score-report hook never
  // runs.
  bool logBeforeReport = true, logBeforeOnEnd = false, bankStillAside = false;
  host.onScoreReport = [&] {
    logBeforeReport = paths::exists(dir.file("Student.log"));
    session->setStudentName("Student");  // as the score window does for an empty name
  };
  // Only the onend block matters here; any other block the host runs is ignored.
  host.onBlock = [&](const std::string& block) {
    if (block != "onend") return;
    logBeforeOnEnd = paths::exists(dir.file("Student.log"));
    bankStillAside = paths::exists(dir.file("OrigQ.dat"));
  };
  // One tick before the end. The tick after the end must not add to it, which gives the total of 1
  // checked at the bottom.
  session->tick();
  EXPECT_THROW(answer("A"), ProgramEnded);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"question block oncorrect", "score report", "busy", "normal",
                                                  "block onend", "busy"}));
  // The log is absent at the score report but present at onend, so it is written between the two.
  // OrigQ.dat still exists during onend, so the bank is restored only after that block.
  EXPECT_FALSE(logBeforeReport);
  EXPECT_TRUE(logBeforeOnEnd);
  EXPECT_TRUE(bankStillAside);
  // The bank is back in qzqd.dat and OrigQ.dat is gone.
  EXPECT_EQ(fileBytes("qzqd.dat"), bankBytes);
  EXPECT_FALSE(paths::exists(dir.file("OrigQ.dat")));
  // The log takes its name from the name set in the score-report hook. It holds one record per
  // sitting question in sitting order: Q2, answered B, is Incorrect, and Q4 is Correct.
  const auto log = readSessionLog(dir.file("Student.log"));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].status, AnswerStatus::Incorrect);
  EXPECT_EQ(log[2].status, AnswerStatus::Correct);
  // The clock stopped at the end.
  session->tick();
  EXPECT_EQ(session->totalSeconds(), 1);
}

// With no score report, no name is ever set, so the log file's name is only the extension.
TEST_F(EndOfSitting, WithoutScoreReportAndNameTheLogIsDotLog) {
  start(sitting, bank);
  answer("A");
  answer("A");
  EXPECT_THROW(answer("A"), ProgramEnded);
  EXPECT_FALSE(host.called("score report"));
  EXPECT_EQ(readSessionLog(dir.file(".log")).size(), 3u);
}

// Four questions: Q1 is answered, Q2 is marked with B ticked, and Q3 is marked with nothing
// ticked. Answering Q4 opens the end-form list of marked questions. The host's scripted choices
// pick question 3 the first time and End Test the second time.
TEST_F(EndOfSitting, EndReviewLoopUntilEndTest) {
  start(choiceQuestions(4), bank);
  answer("A");
  session->setMarkBox(true);
  answer("B");
  session->setMarkBox(true);
  answer("");
  host.reviewChoices = {ReviewChoice::pick(3), ReviewChoice::endTest()};
  host.calls.clear();
  answer("A");  // the last question: the end-of-sitting list, question 3 chosen
  EXPECT_EQ(host.calls, (std::vector<std::string>{"question block oncorrect", "marked list end-form", "draw 3",
                                                  "view "}));
  ASSERT_EQ(host.reviewRows.size(), 1u);
  ASSERT_EQ(host.reviewRows[0].size(), 2u);
  // A row shows the ticked letters each followed by a blank; a question with nothing ticked shows
  // N/A.
  EXPECT_EQ(host.reviewRows[0][0].answer, "Selected: B ");
  EXPECT_EQ(host.reviewRows[0][1].answer, "Selected: N/A");
  // On a question picked from the end list, Back is hidden, the mark box is cleared and Next reads
  // Submit. reviewTarget records the picked question.
  SessionView v = session->view();
  EXPECT_EQ(v.number, 3);
  EXPECT_FALSE(v.backVisible);
  EXPECT_FALSE(v.markTicked);
  EXPECT_EQ(v.nextCaption, "Submit");
  EXPECT_EQ(session->reviewTarget(), 3);

  host.calls.clear();
  EXPECT_THROW(answer("A"), ProgramEnded);  // submit: the list again, then End Test
  EXPECT_EQ(host.calls, (std::vector<std::string>{"question block oncorrect", "marked list end-form", "busy",
                                                  "normal", "block onend", "busy"}));
  ASSERT_EQ(host.reviewRows.size(), 2u);
  ASSERT_EQ(host.reviewRows[1].size(), 1u);  // question 3 was submitted unmarked
  EXPECT_EQ(host.reviewRows[1][0].label, "Question 2");
  // The log is named ".log" because no name was set.
  const auto log = readSessionLog(dir.file(".log"));
  ASSERT_EQ(log.size(), 4u);
  for (const auto& r : log) EXPECT_FALSE(r.marked);  // End Test cleared every mark
  EXPECT_EQ(log[2].status, AnswerStatus::Correct);
}

// Review mode is given in lower case here and in upper case in the navigation tests. With nothing
// marked, the full mode still opens the list, listing both questions.
TEST_F(EndOfSitting, FullReviewModeOpensTheListWithNothingMarked) {
  start(choiceQuestions(2), bank);
  session->setReviewMode("full");
  answer("A");
  EXPECT_THROW(answer("A"), ProgramEnded);  // the list is cancelled: the end goes on
  EXPECT_EQ(host.callsStartingWith("marked list").size(), 1u);
  EXPECT_EQ(host.reviewRows[0].size(), 2u);
}

// A refused confirmation shows one yes/no prompt and makes no host call. With confirmation off,
// the same request ends the sitting at once without a second prompt.
TEST_F(EndOfSitting, EndButtonAsksUnlessConfirmationIsOff) {
  start(sitting, bank);
  prompts.yesNoAnswers = {false};
  session->requestEnd();
  EXPECT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].kind, "yesno");
  EXPECT_EQ(prompts.shown[0].title, "End");
  EXPECT_EQ(prompts.shown[0].message, "Are you sure you want to end now?");
  EXPECT_TRUE(host.calls.empty());
  session->setConfirmExit(false);
  EXPECT_THROW(session->requestEnd(), ProgramEnded);
  EXPECT_EQ(prompts.shown.size(), 1u);
  EXPECT_TRUE(host.called("block onend"));
}

// The onend block calls doEndRoutine again. The nested call must neither show the score report
// again nor rerun onend, so each appears once while the outer call still throws.
TEST_F(EndOfSitting, AnEndInsideTheOnEndBlockDoesNotStartAgain) {
  header.showScoreReport = "1";
  start(sitting, bank);
  host.onBlock = [&](const std::string& block) {
    if (block == "onend") session->doEndRoutine();
  };
  EXPECT_THROW(session->doEndRoutine(), ProgramEnded);
  EXPECT_EQ(host.callsStartingWith("score report").size(), 1u);
  EXPECT_EQ(host.callsStartingWith("block onend").size(), 1u);
}

// In enterprise mode each answer's last-correct flag is written under the question's own bank
// number. Sitting positions 1, 2 and 3 land on bank questions 5, 2 and 4, while question 1, which
// is not in the sitting, keeps "0".
TEST_F(EndOfSitting, EnterpriseFlagsReachTheBank) {
  header.deliveryMode = "ENTERPRISE";
  start(sitting, bank);
  answer("A");  // Q5 right
  answer("B");  // Q2 wrong
  EXPECT_THROW(answer("A"), ProgramEnded);  // Q4 right
  EXPECT_EQ(bankRecord(5).lastCorrect, "1");
  EXPECT_EQ(bankRecord(2).lastCorrect, "0");
  EXPECT_EQ(bankRecord(4).lastCorrect, "1");
  EXPECT_EQ(bankRecord(1).lastCorrect, "0");
  // A count of six shows that the whole bank, not the three-question sitting, is back in qzqd.dat.
  EXPECT_EQ(data.countQuestions(dir.str()), 6);
}

// Builds the folder by hand with a one-question sitting file and the bank set aside, so load
// itself refuses the sitting. The message is shown and the bank is still put back.
TEST_F(EndOfSitting, FewerThanTwoQuestionsEndsTheSitting) {
  testing::writeHeader(dir.file("Test.dat"), header);
  testing::writeQuestions(dir.file("qzqd.dat"), {choiceQuestion("Q1", "A")});
  testing::writeQuestions(dir.file("OrigQ.dat"), bank);
  const std::string bankBytes = fileBytes("OrigQ.dat");
  data.setFolders(dir.str(), "");
  TestSession s(data, prompts, platform, host);
  host.session = &s;
  EXPECT_THROW(s.load(), ProgramEnded);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Invalid Test: Generated Test has less than 2 questions, and will therefore now be "
                            "ended (valid tests must have 2 or more questions)."}));
  EXPECT_EQ(fileBytes("qzqd.dat"), bankBytes);
  EXPECT_FALSE(paths::exists(dir.file("OrigQ.dat")));
}

// Runs the missed-only case once with the reset question answered yes and once with it answered
// no.
class MissedOnly : public EndOfSitting, public ::testing::WithParamInterface<bool> {};

TEST_P(MissedOnly, OffersTheResetAndEnds) {
  const bool reset = GetParam();
  // Every bank question is flagged last-correct and the sitting holds only bank[2]. That leaves
  // fewer than two missed questions, so load offers the reset.
  header.rulesScript = "<MISSED ONLY>";
  header.deliveryMode = "ENTERPRISE";
  for (auto& q : bank) q.lastCorrect = "1";
  testing::writeHeader(dir.file("Test.dat"), header);
  testing::writeQuestions(dir.file("qzqd.dat"), {bank[2]});
  testing::writeQuestions(dir.file("OrigQ.dat"), bank);
  data.setFolders(dir.str(), "");
  prompts.yesNoAnswers = {reset};
  // "Success" is told once the flags are written.
  bool writtenWhenTold = false;
  // rfind at position 0 is a prefix test. On the success message, the hook copies the bank under
  // the sitting file's name into a spare folder and reads all six flags. This proves the reset was
  // on disk before the student was told.
  prompts.onInformation = [&](const std::string& message) {
    if (message.rfind("All Questions have been reset.", 0) != 0) return;
    testing::TempFolder copy;
    ASSERT_TRUE(paths::copyFileAtomic(dir.file("OrigQ.dat"), copy.file("qzqd.dat")));
    TestData reader(prompts, platform);
    reader.setFolders(copy.str(), "");
    writtenWhenTold = true;
    for (int n = 1; n <= 6; ++n) writtenWhenTold = writtenWhenTold && reader.readQuestionCopy(n).lastCorrect == "0";
  };
  TestSession s(data, prompts, platform, host);
  host.session = &s;
  EXPECT_THROW(s.load(), ProgramEnded);
  // writtenWhenTold can only become true if the success message was shown, so with a "no" answer
  // it stays false.
  EXPECT_EQ(writtenWhenTold, reset);
  std::vector<std::string> expected = {
      "Not Enough Questions: There are less than 2 questions left that you have not answered correctly.\r\n\r\n"
      "Would you like to reset all questions?"};
  if (reset)
    expected.push_back(
        "Success: All Questions have been reset.\r\n\r\nThe test will need to be restarted in order for the "
        "changes to be applied.");
  EXPECT_EQ(messages(), expected);
  EXPECT_FALSE(paths::exists(dir.file("OrigQ.dat")));
  EXPECT_EQ(data.countQuestions(dir.str()), 6);
  // With yes every flag reads "0", and with no every flag stays "1". Either way the bank is back
  // in qzqd.dat.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(bankRecord(n).lastCorrect, reset ? "0" : "1") << n;
}

// Gives the two instances readable names in place of their index.
INSTANTIATE_TEST_SUITE_P(YesNo, MissedOnly, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "MissedOnly" : "Every"); });

// A reset that could not be written is never told as done: the File Error names the bank and
// why, and the bank still goes back.
TEST_F(EndOfSitting, MissedResetThatCannotBeWrittenIsToldAsAFileError) {
  // Each case names a failure, the fault plan to arm for it and the system error text expected
  // inside the File Error message.
  struct Case {
    const char* name;
    io::FaultPlan plan;  // armed when the student agrees to the reset
    const char* reason;
  };
  const Case cases[] = {
      {"the first flag cannot be written", {io::bit(io::Op::Write), 1}, "Input/output error"},
      {"the disk fills after the first flag", {io::bit(io::Op::Write), 2, true, ENOSPC}, "No space left on device"},
      {"the bank cannot be opened", {io::bit(io::Op::Open), 1}, "Input/output error"},
  };
  // The same folder is reused, so every pass rewrites the header, sitting file and bank before
  // loading again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.shown.clear();
    header.rulesScript = "<MISSED ONLY>";
    for (auto& q : bank) q.lastCorrect = "1";
    testing::writeHeader(dir.file("Test.dat"), header);
    std::filesystem::remove(dir.file("qzqd.dat"));  // the record writer does not shorten a file
    testing::writeQuestions(dir.file("qzqd.dat"), {bank[2]});
    testing::writeQuestions(dir.file("OrigQ.dat"), bank);
    data.setFolders(dir.str(), "");
    prompts.yesNoAnswers = {true};
    // Faults are armed only when the yes/no prompt appears. Reading the files before it works
    // normally, and only the reset's own file work fails.
    std::optional<io::ScopedFaults> faults;
    prompts.onShown = [&](const testing::FakePrompts::Shown& shown) {
      if (shown.kind == "yesno") faults.emplace(c.plan);
    };
    TestSession s(data, prompts, platform, host);
    host.session = &s;
    EXPECT_THROW(s.load(), ProgramEnded);
    // Disarmed before the checks, because the checks read the folder themselves.
    faults.reset();
    prompts.onShown = nullptr;
    ASSERT_EQ(messages().size(), 2u);
    // The first message is the yes/no question. The second carries the bank's path and the error
    // text.
    EXPECT_EQ(messages()[1], "File Error: The questions could not all be reset in the question bank:\r\n\r\n" +
                                 paths::toData(dir.file("OrigQ.dat")) + " (" + c.reason +
                                 ")\r\n\r\nStart the test again to try the reset once more.");
    EXPECT_FALSE(paths::exists(dir.file("OrigQ.dat")));
    EXPECT_EQ(data.countQuestions(dir.str()), 6);
  }
}

}  // namespace
}  // namespace quiz
