// The score history: the score of a run's log, its percentages and the page's entries.
#include <gtest/gtest.h>

#include "launcher/score_history.h"
#include "launcher_fixture.h"

namespace quiz::launcher {
namespace {

using testing::answers;
using testing::readBytes;
using testing::writeBytes;
// Short aliases for the three answer statuses, so that each row of the case table below stays on
// one line.
constexpr auto C = AnswerStatus::Correct;
constexpr auto P = AnswerStatus::Partial;
constexpr auto W = AnswerStatus::Incorrect;

// One row of the score table: the log as (status, points) pairs, the level written into every
// record, the total and passing strings stored in the test's header, and the expected score, both
// percentages and the passing text as scoreRun reports it.
struct ScoreCase {
  const char* name;
  std::vector<std::pair<AnswerStatus, float>> log;
  std::string level, total, passing;
  long long score, scorePct, passingPct;
  std::string passingText;
};

class ScoreRunTest : public ::testing::TestWithParam<ScoreCase> {};

// Builds test folder 1 with the row's total and passing values, then writes its answers to
// Student.log in that folder. scoreRun reads the log and the header from the same folder.
TEST_P(ScoreRunTest, ScoreAndPercentages) {
  testing::LauncherRig rig;
  const ScoreCase& c = GetParam();
  testing::writeTestFolder(rig.dir.str(), 1, {"A"}, "d", c.total, c.passing);
  const std::string folder = rig.dir.str() + "1/";
  // The record count handed over is the number of rows, so every answer in the case is written.
  writeSessionLog(folder + "Student.log", answers(c.log, c.level), c.log.size());
  const RunScore s = scoreRun(folder);
  EXPECT_TRUE(s.hadRecords);
  EXPECT_EQ(s.score, c.score);
  EXPECT_EQ(s.scorePercent, c.scorePct);
  EXPECT_EQ(s.passingPercent, c.passingPct);
  EXPECT_EQ(s.passingText, c.passingText);
}

// Ten questions of 10 points each: seven right, one partial and two wrong. With level 3 the
// partial counts half, so the expected score is 70 + 5 = 75 of 100.
std::vector<std::pair<AnswerStatus, float>> sevenOfTenAndAPartial() {
  std::vector<std::pair<AnswerStatus, float>> rows(7, {C, 10.0f});
  rows.push_back({P, 10.0f});
  rows.push_back({W, 10.0f});
  rows.push_back({W, 10.0f});
  return rows;
}

// Worked rows. At level 2 the partial adds 3 of its 10 points (10 + 3 = 13). At level 9 it adds
// nothing (10). Total "0" gives 750 of 1000, which is 75%, and passing 600 gives 60%. Two
// 33.3-point answers sum to 66.6, which is cut to 66; 66 of 200 is 33%, and 150 of 200 is 75%. A
// passing value of "abc" gives 0% but its text is kept.
INSTANTIATE_TEST_SUITE_P(
    Logs, ScoreRunTest,
    ::testing::Values(
        // 70 + 5 at level 3 (0.5).
        ScoreCase{"seven and a half", sevenOfTenAndAPartial(), "3", "100", "75", 75, 75, 75, "75"},
        ScoreCase{"partial level 2", {{C, 10.0f}, {P, 10.0f}}, "2", "100", "75", 13, 13, 75, "75"},
        ScoreCase{"unknown level adds nothing", {{C, 10.0f}, {P, 10.0f}}, "9", "100", "75", 10, 10, 75, "75"},
        // A stored total of 0 means 1000.
        ScoreCase{"total 0", {{C, 500.0f}, {C, 250.0f}}, "1", "0", "600", 750, 75, 60, "600"},
        ScoreCase{"nothing right", {{W, 50.0f}, {W, 50.0f}}, "1", "100", "75", 0, 0, 75, "75"},
        ScoreCase{"fractions truncated", {{C, 33.3f}, {C, 33.3f}}, "1", "200", "150", 66, 33, 75, "150"},
        ScoreCase{"garbage passing", {{C, 10.0f}}, "1", "100", "abc", 10, 10, 0, "abc"}),
    [](const auto& info) { return testing::caseName(info.param.name); });

// The order in which logs are looked up: student.log when it has records, otherwise .log. A log
// under any other name, such as Ann.log, is never read.
TEST(ScoreRun, WhichLogIsRead) {
  testing::LauncherRig rig;
  testing::writeTestFolder(rig.dir.str(), 1, {"A"});
  const std::string folder = rig.dir.str() + "1/";
  // No log at all: nothing to score.
  EXPECT_FALSE(scoreRun(folder).hadRecords);
  // Even with no records, the passing text of the default folder written above is expected to be
  // "0".
  EXPECT_EQ(scoreRun(folder).passingText, "0");
  // An empty student.log: .log is read.
  writeBytes(folder + "student.log", "");
  writeSessionLog(folder + ".log", answers({{C, 40.0f}}), 1);
  EXPECT_EQ(scoreRun(folder).score, 40);
  // student.log with records wins.
  writeSessionLog(folder + "student.log", answers({{C, 20.0f}}), 1);
  EXPECT_EQ(scoreRun(folder).score, 20);
  // A log of someone else is not found.
  std::filesystem::remove(folder + "student.log");
  std::filesystem::remove(folder + ".log");
  writeSessionLog(folder + "Ann.log", answers({{C, 20.0f}}), 1);
  EXPECT_FALSE(scoreRun(folder).hadRecords);
}

// The folder has no test header, so there is no passing value to read. The log is 1000 bytes made
// from i*7 cast to char, and it must still count as having records.
TEST(ScoreRun, GarbageLogAndHeader) {
  testing::TempFolder dir;
  // A log of garbage: whatever its records say, never more than its points, no crash; no header.
  std::string g;
  for (int i = 0; i < 1000; ++i) g += static_cast<char>(i * 7);
  writeBytes(dir.file("student.log"), g);
  const RunScore s = scoreRun(dir.str());
  EXPECT_TRUE(s.hadRecords);
  EXPECT_EQ(s.passingText, "");
  EXPECT_EQ(s.passingPercent, 0);
  // A vanished folder.
  EXPECT_FALSE(scoreRun(dir.str() + "gone/").hadRecords);
}

// The test name is HTML-escaped, while the details are inserted as given, so their "<br>"
// survives. Score and passing each fill one 75%-wide bar, no %...% placeholder may remain, and the
// entry closes with "</table>&nbsp;".
TEST(ScoreEntry, TemplateFilled) {
  RunScore s;
  s.hadRecords = true;
  s.score = 75;
  s.passingText = "75";
  s.scorePercent = 75;
  s.passingPercent = 75;
  const std::string e = scoreEntry("Basics & <More>", "1/2/2024, 10:00:00", "Used these categories: -A <br>x", s);
  EXPECT_NE(e.find("<b>Basics &amp; &lt;More&gt;</b>"), std::string::npos);
  EXPECT_NE(e.find("Taken 1/2/2024, 10:00:00<br>Details: Used these categories: -A <br>x"), std::string::npos);
  EXPECT_NE(e.find("width=\"75%\"><tr><td bgcolor=\"#003399\""), std::string::npos);
  EXPECT_NE(e.find("width=\"75%\"><tr><td bgcolor=\"#006699\""), std::string::npos);
  EXPECT_NE(e.find("<b>75</b>"), std::string::npos);
  for (const char* p : {"%TESTNAME%", "%DATE%", "%DETAILS%", "%SCORE%", "%PASSING%", "%SPCT%", "%RPCT%"})
    EXPECT_EQ(e.find(p), std::string::npos) << p;
  EXPECT_TRUE(e.ends_with("</table>&nbsp;"));
}

// The first append starts the page with kScoreLogHead and CRLF. Each entry is followed by CRLF. A
// file without a lowercase "<html>" is started over, and calling deleteScoreLog on a missing file
// is harmless.
TEST(ScorePage, StartedAppendedAndReplacedWhenNotAPage) {
  testing::TempFolder dir;
  const std::string head = std::string(kScoreLogHead) + "\r\n";
  ASSERT_TRUE(appendScoreEntry(dir.str(), "ONE"));
  EXPECT_EQ(readBytes(dir.file("scorelog.htm")), head + "ONE\r\n");
  ASSERT_TRUE(appendScoreEntry(dir.str(), "TWO"));
  EXPECT_EQ(readBytes(dir.file("scorelog.htm")), head + "ONE\r\nTWO\r\n");
  // Saved by an editor without "<html>" (here in capitals): the older entries are lost.
  writeBytes(dir.file("scorelog.htm"), "<HTML>OLD</HTML>");
  ASSERT_TRUE(appendScoreEntry(dir.str(), "THREE"));
  EXPECT_EQ(readBytes(dir.file("scorelog.htm")), head + "THREE\r\n");
  deleteScoreLog(dir.str());
  EXPECT_FALSE(std::filesystem::exists(dir.file("scorelog.htm")));
  deleteScoreLog(dir.str());  // nothing to delete: no complaint
}

}  // namespace
}  // namespace quiz::launcher
