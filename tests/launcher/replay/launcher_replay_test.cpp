// Whole launcher sessions replayed on a copy of the demo package: learning mode with categories
// and options, certification, filtered flash cards, the score history, and a replay that breaks
// off. Each runs the real launcher (which runs the real examrun) and checks the transcript and the
// files the run leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "launcher/launch_preparation.h"
#include "launcher/score_history.h"
#include "launcher/launcher_fixture.h"
#include "session/session_log.h"

namespace fs = std::filesystem;

namespace quiz::launcher {
namespace {

const std::string kBin = std::string(QUIZ_BINARY_DIR) + "/bin/";
const std::string kHere = std::string(QUIZ_FIXTURES_DIR) + "/../launcher/replay/";

struct Session {
  testing::TempFolder root;
  std::string pkg = root.str() + "pkg/";
  std::string bin = root.str() + "bin/";
  std::string transcript, errors;
  int code = -1;

  // A copy of the demo package, and the programs installed beside a copy of the launcher
  // (so that which of them exist is the test's choice, whatever else the build made).
  explicit Session(const std::vector<std::string>& programs = {"examrun"}) {
    fs::copy(std::string(QUIZ_BINARY_DIR) + "/demo", pkg, fs::copy_options::recursive);
    fs::create_directories(bin);
    fs::copy_file(kBin + "launcher", bin + "launcher");
    for (const std::string& p : programs) fs::copy_file(kBin + p, bin + p);
  }
  // Runs the launcher in FROM (the package by default) with the environment settings ENV.
  void run(const std::string& actions, const std::string& from = {}, const std::string& env = {}) {
    const std::string command = "cd '" + (from.empty() ? pkg : from) + "' && " + env + " '" + bin +
                                "launcher' --seed 1 --replay '" + kHere + actions +
                                "' --transcript '" + root.str() + "out.tsv' 2>'" + root.str() + "err.txt'";
    const int status = std::system(command.c_str());
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    transcript = testing::readBytes(root.str() + "out.tsv");
    errors = testing::readBytes(root.str() + "err.txt");
  }
  bool has(const std::string& pattern) const {
    return std::regex_search(transcript, std::regex(pattern, std::regex::multiline));
  }
};

#define EXPECT_LINE(s, pattern) EXPECT_TRUE((s).has(pattern)) << "no line " << (pattern) << " in\n" << (s).transcript

TEST(LauncherReplay, LearningWithCategoriesAndOptions) {
  Session s;
  s.run("learning.replay");
  ASSERT_EQ(s.code, 0) << s.errors << s.transcript;
  EXPECT_TRUE(s.transcript.starts_with("window\tfrm2\n"));
  EXPECT_LINE(s, "^launch\texamrun\t.*/play/$");
  EXPECT_LINE(s, "^question\t1\t5\tWC-001$");
  EXPECT_LINE(s, "^question\t5\t5\tWC-005$");
  EXPECT_LINE(s, "^window\tfrmScore$");
  EXPECT_LINE(s, "^exit\t0\nended\t0\nopen\t.*/scorelog.htm\nexit\t0\n$");
  EXPECT_FALSE(s.has("Americas")) << s.transcript;

  // The play copy: the rules of the two categories, the options.
  const TestHeader h = testing::readHeaderOf(s.pkg + "play/");
  EXPECT_EQ(h.rulesScript,
            "Rule\r\nMatch Category \"Europe\"\r\nUse ALL\r\n\r\nRule\r\nMatch Category \"Asia\"\r\nUse ALL\r\n\r\n");
  EXPECT_EQ(h.shuffleQuestions, "0");
  EXPECT_EQ(h.correctMessage, "1");
  EXPECT_EQ(h.incorrectMessage, "1");
  // The installed test is as it was built.
  EXPECT_EQ(testing::readHeaderOf(s.pkg + "3/").rulesMode, "0");

  // Four of five right at 20 points each; passing 60 of 100.
  const std::string page = testing::readBytes(s.pkg + "scorelog.htm");
  EXPECT_TRUE(page.starts_with(std::string(kScoreLogHead) + "\r\n"));
  EXPECT_NE(page.find("<b>World Capitals</b>"), std::string::npos);
  EXPECT_NE(page.find("Details: Used these categories: -Europe -Asia <br>Used these settings: -Show Answers On "
                      "-Back Button On -Cumulative Scoring On "),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("width=\"80%\"><tr><td bgcolor=\"#003399\""), std::string::npos) << page;
  EXPECT_NE(page.find("width=\"60%\"><tr><td bgcolor=\"#006699\""), std::string::npos) << page;
  EXPECT_NE(page.find("<b>80</b>"), std::string::npos);
  EXPECT_NE(page.find("<b>60</b>"), std::string::npos);
}

TEST(LauncherReplay, CertificationRecordsTheRunsScore) {
  Session s;
  s.run("certification.replay");
  ASSERT_EQ(s.code, 0) << s.errors << s.transcript;
  EXPECT_LINE(s, "^launch\texamrun\t.*/1/$");
  EXPECT_LINE(s, "^question\t16\t16\t");
  EXPECT_LINE(s, "^report\t.*Grade: .*PASS");
  EXPECT_LINE(s, "^ended\t0$");
  EXPECT_LINE(s, "^yesno\tDelete Score History\\?\tAre you sure you want to delete your score history\\?\tNO$");
  // The run's own log, scored against the test's 1000 points.
  const RunScore score = scoreRun(s.pkg + "1/");
  ASSERT_TRUE(score.hadRecords);
  EXPECT_GT(score.score, 700);
  const std::string page = testing::readBytes(s.pkg + "scorelog.htm");
  EXPECT_NE(page.find("Details: Standard Test (Default Authored Features)"), std::string::npos);
  EXPECT_NE(page.find("<b>" + std::to_string(score.score) + "</b>"), std::string::npos) << page;
  EXPECT_NE(page.find("width=\"" + std::to_string(score.score / 10) + "%\""), std::string::npos) << page;
  EXPECT_NE(page.find("width=\"70%\""), std::string::npos);
  // The bank is back in place.
  EXPECT_FALSE(fs::exists(s.pkg + "1/OrigQ.dat"));
}

TEST(LauncherReplay, FilteredFlashCardsWithoutTheFlashProgram) {
  Session s;  // examrun only: no flash anywhere
  s.run("flashcards.replay");
  ASSERT_EQ(s.code, 0) << s.errors << s.transcript;
  EXPECT_LINE(s, "^launch\tflash\t.*/play/$");
  EXPECT_LINE(s, "^message\tlauncher\tError starting program .*/dep/flash .*/play/\\\\n.+$");
  // The filtered copy is ready for flash: every file of the test, the rules of the tag.
  EXPECT_EQ(testing::readHeaderOf(s.pkg + "play/").rulesScript, flashCardRules());
  EXPECT_TRUE(fs::exists(s.pkg + "play/SCR_"));
  EXPECT_FALSE(fs::exists(s.pkg + "scorelog.htm"));  // flash cards leave no history
}

TEST(LauncherReplay, FlashCardsRunOnTheFilteredCopy) {
  Session s({"examrun", "flash"});  // flash installed beside the launcher, none in the package
  s.run("flashcards_run.replay");
  ASSERT_EQ(s.code, 0) << s.errors << s.transcript;
  EXPECT_LINE(s, "^launch\tflash\t.*/play/\nwindow\tfrmFlashCard$");
  EXPECT_LINE(s, "^exit\t0\nended\t0$");
  EXPECT_FALSE(s.has("^message\tlauncher")) << s.transcript;
  // flash judged the first two cards of the filtered copy and put its bank back.
  const std::vector<AnswerRecord> log = readSessionLog(logFilePath(s.pkg + "play/", "Student"));
  ASSERT_GE(log.size(), size_t{2});
  EXPECT_EQ(log[0].status, AnswerStatus::Correct);
  EXPECT_EQ(log[1].status, AnswerStatus::Incorrect);
  EXPECT_FALSE(fs::exists(s.pkg + "play/OrigQ.dat"));
  EXPECT_EQ(testing::readHeaderOf(s.pkg + "play/").rulesScript, flashCardRules());
}

// Started outside any package (from the desktop menu) where the programs are installed with a
// package (share/examrun/demo beside bin/), the launcher works on the student's own copy of it in
// the user's data folder; the installed package and the folder it was started in stay untouched.
TEST(LauncherReplay, OutsideAPackageTheStudentsCopyOfTheInstalledOne) {
  Session s;
  const std::string installed = s.root.str() + "share/examrun/demo/";
  const std::string elsewhere = s.root.str() + "elsewhere/";
  const std::string copy = s.root.str() + "data/examrun/demo/";
  fs::create_directories(installed);
  fs::create_directories(elsewhere);
  fs::copy(s.pkg, installed, fs::copy_options::recursive);
  s.run("learning.replay", elsewhere, "XDG_DATA_HOME='" + s.root.str() + "data'");
  ASSERT_EQ(s.code, 0) << s.errors << s.transcript;
  EXPECT_LINE(s, "^launch\texamrun\t" + copy + "play/$");
  EXPECT_LINE(s, "^open\t" + copy + "scorelog.htm$");
  EXPECT_TRUE(fs::exists(copy + "3/Test.dat"));
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_FALSE(fs::exists(installed + "play"));
  EXPECT_FALSE(fs::exists(installed + "scorelog.htm"));
}

TEST(LauncherReplay, NoSelectionAndAMissingChildActionsFile) {
  Session s;
  s.run("no_selection.replay");
  EXPECT_EQ(s.code, 2);
  EXPECT_LINE(s, "^message\tAlert\tPlease select a test\\.$");
  EXPECT_NE(s.errors.find("needs a child-actions action"), std::string::npos) << s.errors;
  EXPECT_FALSE(s.has("^launch"));
}

}  // namespace
}  // namespace quiz::launcher
