// The launcher's logic end to end against fake programs: selection, the three launch modes with
// the files they leave, the score history, commands and the bad-input cases.
#include <gtest/gtest.h>

#include "common/io_faults.h"
#include "common/paths.h"
#include "launcher/launcher_model.h"
#include "launcher_fixture.h"
#include "script/script_file.h"

namespace fs = std::filesystem;

namespace quiz::launcher {
namespace {

using testing::answers;
using testing::readBytes;
using testing::writeBytes;
// Short names for the two answer results, so the logs in the cases below read as rows of (result,
// points).
constexpr auto C = AnswerStatus::Correct;
constexpr auto W = AnswerStatus::Incorrect;

// Turns each view call into a text event, so a test can check which panels, busy states and
// closing a command text caused, and in what order; a panel is recorded by its enum's integer
// value.
class RecordingView : public LauncherView {
 public:
  std::vector<std::string> events;
  void showPanel(Panel p) override { events.push_back("panel " + std::to_string(static_cast<int>(p))); }
  void closeLauncher() override { events.push_back("close"); }
  void setBusy(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
};

// Each case starts from a package with two listed tests: "General" in folder 1, with four
// questions over three categories (Maths twice), and "Showcase" in folder 2, with two questions.
class LauncherTest : public ::testing::Test {
 protected:
  testing::LauncherRig rig;
  std::string pkg = rig.dir.str();
  void SetUp() override {
    testing::writeTestList(pkg, {"General", "Showcase"});
    testing::writeTestFolder(pkg, 1, {"Maths", "Maths", "Science", "History"}, "General knowledge");
    testing::writeTestFolder(pkg, 2, {"One", "Two"}, "Showcase");
  }
  // Joins each shown prompt as "title: message", so one vector comparison checks the texts and
  // their order together.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& s : rig.prompts.shown) out.push_back(s.title + ": " + s.message);
    return out;
  }
};

TEST_F(LauncherTest, SelectingShowsSummaryAndDistinctCategories) {
  Launcher l = rig.make();
  l.start();
  ASSERT_EQ(l.tests().size(), 2u);
  EXPECT_EQ(l.selected(), kNoTest);
  l.selectTest(0);
  EXPECT_EQ(l.selectedName(), "General");
  EXPECT_EQ(l.summary(), "General knowledge");
  // Maths appears twice among test 1's questions but is listed once, and categories keep the order
  // they are first seen in.
  EXPECT_EQ(l.categoriesToUse(), (std::vector<std::string>{"Maths", "Science", "History"}));
  // Removing index 1 (Science) and then index 0 (Maths) leaves History; the not-used list keeps
  // removal order, Science then Maths.
  l.removeCategory(1);
  l.removeCategory(0);
  EXPECT_EQ(l.categoriesToUse(), (std::vector<std::string>{"History"}));
  EXPECT_EQ(l.categoriesNotToUse(), (std::vector<std::string>{"Science", "Maths"}));
  // Index 1 of the not-used list is Maths, which moves back and is appended after History.
  l.addCategory(1);
  EXPECT_EQ(l.categoriesToUse(), (std::vector<std::string>{"History", "Maths"}));
  l.removeCategory(7);  // nothing selected in the list: nothing moves
  l.removeAllCategories();
  EXPECT_TRUE(l.categoriesToUse().empty());
  l.addAllCategories();
  EXPECT_EQ(l.categoriesToUse().size(), 3u);
  // Selecting again fills the lists afresh.
  l.removeAllCategories();
  l.selectTest(1);
  EXPECT_EQ(l.categoriesToUse(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_TRUE(l.categoriesNotToUse().empty());
}

TEST_F(LauncherTest, LaunchWithoutSelectionAsksForOne) {
  Launcher l = rig.make();
  l.start();
  l.launchCertification();
  l.launchLearning();
  l.launchFlashCards();
  // Each of the three launch modes shows the same alert, and no program is started.
  EXPECT_EQ(messages(), std::vector<std::string>(3, "Alert: Please select a test."));
  EXPECT_TRUE(rig.starter.commands.empty());
}

TEST_F(LauncherTest, CertificationRunsInTheTestFolderAndRecordsOnlyThisRun) {
  // A previous run's log and score page sit in the test folder; the launch removes both, so the
  // history counts only the new run's answers.
  writeSessionLog(pkg + "1/student.log", answers({{C, 100.0f}}), 1);
  writeBytes(pkg + "1/session_score.htm", "old");
  // The fake program logs three correct answers of 25 points and one incorrect one, so 75 of the
  // 100 total points shows as the bold score and a 75% bar.
  rig.starter.log = answers({{C, 25.0f}, {C, 25.0f}, {W, 25.0f}, {C, 25.0f}});
  Launcher l = rig.make();
  l.start();
  l.selectTest(0);
  l.launchCertification();
  ASSERT_EQ(rig.starter.commands.size(), 1u);
  const LaunchCommand& c = rig.starter.commands[0];
  // Certification runs "examrun" from the package folder, with the installed test folder as both
  // its only argument and its working folder.
  EXPECT_EQ(c.program, pkg + "examrun");
  EXPECT_EQ(c.arguments, std::vector<std::string>{pkg + "1/"});
  EXPECT_EQ(c.workingFolder, pkg + "1/");
  EXPECT_FALSE(fs::exists(pkg + "1/student.log"));
  EXPECT_FALSE(fs::exists(pkg + "1/session_score.htm"));
  const std::string page = readBytes(pkg + "scorelog.htm");
  EXPECT_TRUE(page.starts_with("<html><head><title>Score Record</title></head>\r\n"));
  EXPECT_NE(page.find("<b>General</b>"), std::string::npos);
  EXPECT_NE(page.find("Details: Standard Test (Default Authored Features)"), std::string::npos);
  EXPECT_NE(page.find("<b>75</b>"), std::string::npos);
  EXPECT_NE(page.find("width=\"75%\""), std::string::npos);
}

TEST_F(LauncherTest, LearningCopiesRewritesRunsAndRecords) {
  writeSessionLog(pkg + "1/Student.log", answers({{C, 100.0f}}), 1);
  // The leftover subfolder in the play folder must be gone after the launch, because the play
  // folder is rebuilt from the test folder.
  fs::create_directories(pkg + "play/leftover");
  writeBytes(pkg + "play/leftover/x", "x");
  rig.starter.log = answers({{C, 50.0f}});
  Launcher l = rig.make();
  l.start();
  l.selectTest(0);
  // The used list reads Maths, Science, History, so index 2 drops History and the rules below name
  // only Maths and Science.
  l.removeCategory(2);  // History
  l.perCategory() = "5";
  l.options().shuffle = false;
  l.options().answers = AnswerDisplay::Never;
  l.launchLearning();
  ASSERT_EQ(rig.starter.commands.size(), 1u);
  EXPECT_EQ(rig.starter.commands[0].arguments, std::vector<std::string>{pkg + "play/"});
  EXPECT_EQ(rig.starter.commands[0].workingFolder, pkg + "play/");
  EXPECT_FALSE(fs::exists(pkg + "play/leftover"));
  const TestHeader h = testing::readHeaderOf(pkg + "play/");
  // There is one rule per used category, each using the per-category count "5", with CRLF line
  // ends and a blank line after each rule.
  EXPECT_EQ(h.rulesScript, "Rule\r\nMatch Category \"Maths\"\r\nUse 5\r\n\r\nRule\r\nMatch Category \"Science\"\r\nUse 5\r\n\r\n");
  // Shuffle off is stored as "0", and answers set to Never gives an incorrect-message value of
  // "0".
  EXPECT_EQ(h.shuffleQuestions, "0");
  EXPECT_EQ(h.incorrectMessage, "0");
  // The installed test is untouched.
  EXPECT_EQ(testing::readHeaderOf(pkg + "1/").rulesMode, "0");
  EXPECT_TRUE(fs::exists(pkg + "1/Student.log"));
  // The details text lists the used categories and then the settings, and the score page carries
  // the same text after "Details: ".
  EXPECT_EQ(l.lastDetails(),
            "Used these categories: -Maths -Science <br>Used these settings: -Show Answers On -Back Button On "
            "-Cumulative Scoring On ");
  const std::string page = readBytes(pkg + "scorelog.htm");
  EXPECT_NE(page.find("Details: " + l.lastDetails()), std::string::npos);
  EXPECT_NE(page.find("<b>50</b>"), std::string::npos);
}

TEST_F(LauncherTest, LearningMissedOnlyPassesTheSourceFolder) {
  Launcher l = rig.make();
  l.start();
  l.selectTest(1);
  l.options().missedOnly = true;
  l.perCategory() = "10";
  l.launchLearning();
  ASSERT_EQ(rig.starter.commands.size(), 1u);
  // Missed-only adds "/source" and the installed test folder to the arguments, and the single rule
  // matches the "<MISSED ONLY>" script tag instead of categories.
  EXPECT_EQ(rig.starter.commands[0].arguments, (std::vector<std::string>{pkg + "play/", "/source", pkg + "2/"}));
  EXPECT_EQ(testing::readHeaderOf(pkg + "play/").rulesScript, "Rule\r\nMatch ScriptTag \"<MISSED ONLY>\"\r\nUse 10\r\n\r\n");
  // A run without a log: an entry with 0 and empty bars.
  const std::string page = readBytes(pkg + "scorelog.htm");
  // This fake writes no log, so the history entry is marked as a missed-questions run with a score
  // of 0 and empty bars.
  EXPECT_NE(page.find("- (Missed Questions) "), std::string::npos);
  EXPECT_NE(page.find("width=\"0%\""), std::string::npos);
  EXPECT_NE(page.find("<b>0</b>"), std::string::npos);
}

TEST_F(LauncherTest, VanishedTestFolderAndBrokenHeader) {
  Launcher l = rig.make();
  l.start();
  l.selectTest(0);
  // Folder 1 is removed after it was selected, so there is nothing to copy; the launch shows the
  // initialization error and writes no history.
  fs::remove_all(pkg + "1");
  l.launchLearning();
  EXPECT_EQ(messages(), std::vector<std::string>{"Initialization Error: There was an error in trying to initialize the test."});
  EXPECT_TRUE(rig.starter.commands.empty());
  EXPECT_FALSE(fs::exists(pkg + "scorelog.htm"));
  // A header that cannot be rewritten: the same message, no run.
  rig.prompts.shown.clear();
  l.selectTest(1);
  // Without test 2's header the copy in the play folder cannot be rewritten, which gives the same
  // message.
  fs::remove(pkg + "2/Test.dat");
  l.launchLearning();
  EXPECT_EQ(messages(), std::vector<std::string>{"Initialization Error: There was an error in trying to initialize the test."});
  EXPECT_TRUE(rig.starter.commands.empty());
}

// A launch writes into the package folder and the test's folder: when one of them cannot be
// written (the fault seam stands in for a read-only file system), the student is told which and
// why, and nothing is started or changed.
TEST_F(LauncherTest, FolderThatCannotBeWrittenIsToldAndNothingStarts) {
  Launcher l = rig.make();
  l.start();
  l.selectTest(0);
  // Each case makes one numbered open fail with an errno value.
  struct Case {
    const char* name;
    long long failingOpen;  // the package folder's check is the first open, the test folder's the second
    int error;
    std::string folder, reason;
  } cases[] = {
      {"read-only package", 1, EROFS, pkg, "Read-only file system"},
      {"test folder closed to the user", 2, EACCES, pkg + "1/", "Permission denied"},
  };
  for (const Case& c : cases) {
    for (auto launch : {&Launcher::launchCertification, &Launcher::launchLearning, &Launcher::launchFlashCards}) {
      rig.prompts.shown.clear();
      // The fault lasts only for this scope, so each of the three launches meets the same failing
      // open.
      const io::ScopedFaults faults({io::bit(io::Op::Open), c.failingOpen, false, c.error});
      (l.*launch)();
      ASSERT_EQ(rig.prompts.shown.size(), 1u) << c.name;
      EXPECT_EQ(rig.prompts.shown[0].title, "File Error");
      // The folder appears in its data form with the errno's reason text, placed between the two
      // fixed texts and separated by blank lines.
      EXPECT_EQ(rig.prompts.shown[0].message, std::string(kFolderNotWritable) + "\r\n\r\n" + paths::toData(c.folder) +
                                                  " (" + c.reason + ")\r\n\r\n" + kPackageWrittenByLaunch)
          << c.name;
    }
  }
  // After all six launches no program has run, and neither the play folder nor a score page
  // exists.
  EXPECT_TRUE(rig.starter.commands.empty());
  EXPECT_FALSE(fs::exists(pkg + "play"));
  EXPECT_FALSE(fs::exists(pkg + "scorelog.htm"));
}

TEST_F(LauncherTest, ProgramThatCannotStartIsReportedAndTheLaunchGoesOn) {
  rig.starter.fail = true;
  Launcher l = rig.make();
  l.start();
  l.selectTest(0);
  l.launchCertification();
  ASSERT_EQ(rig.prompts.shown.size(), 1u);
  // The error names the program and its argument, then gives the starter's reason on the next
  // line.
  EXPECT_EQ(rig.prompts.shown[0].message,
            "Error starting program " + pkg + "examrun " + pkg + "1/\r\nNo such file or directory");
  // The score history still records what logs exist (none).
  EXPECT_NE(readBytes(pkg + "scorelog.htm").find("<b>0</b>"), std::string::npos);
  rig.prompts.shown.clear();
  l.launchFlashCards();
  ASSERT_EQ(rig.prompts.shown.size(), 1u);
  // Flash cards run "dep/flash" from the package folder and fail in the same way.
  EXPECT_TRUE(rig.prompts.shown[0].message.starts_with("Error starting program " + pkg + "dep/flash " + pkg + "1/"));
}

TEST_F(LauncherTest, FlashCardModes) {
  Launcher l = rig.make();
  l.start();
  l.selectTest(0);
  // No script: the cards of the whole test, no score history.
  l.launchFlashCards();
  ASSERT_EQ(rig.starter.commands.size(), 1u);
  EXPECT_EQ(rig.starter.commands[0].program, pkg + "dep/flash");
  EXPECT_EQ(rig.starter.commands[0].arguments, std::vector<std::string>{pkg + "1/"});
  // A flash-card run records nothing in the score history.
  EXPECT_FALSE(fs::exists(pkg + "scorelog.htm"));
  // Disabled by the script.
  writeBytes(pkg + "1/SCR_", script::encodeScriptFile("onstart\r\nend onstart\r\nflashcards.mode off\r\n"));
  // With flashcards.mode set to off, the launch shows an alert and the command count stays at one.
  l.launchFlashCards();
  EXPECT_EQ(messages(), std::vector<std::string>{"Flash Cards Unavailable: Flash Cards are unavailable for the selected test."});
  EXPECT_EQ(rig.starter.commands.size(), 1u);
  // Tagged only: a filtered copy in the play folder (logs included, rules for the tag).
  writeBytes(pkg + "1/SCR_", script::encodeScriptFile("flashcards.mode tagged\r\n"));
  // An empty log in the test folder must still be copied into the play folder with the tagged
  // copy.
  writeBytes(pkg + "1/Student.log", "");
  l.launchFlashCards();
  ASSERT_EQ(rig.starter.commands.size(), 2u);
  EXPECT_EQ(rig.starter.commands[1].arguments, std::vector<std::string>{pkg + "play/"});
  EXPECT_TRUE(fs::exists(pkg + "play/Student.log"));
  EXPECT_EQ(testing::readHeaderOf(pkg + "play/").rulesScript, flashCardRules());
  // The installed header keeps rules mode "0"; only the copy carries the flash-card rules.
  EXPECT_EQ(testing::readHeaderOf(pkg + "1/").rulesMode, "0");
}

TEST_F(LauncherTest, BlankEntryKeepsNamesAndFoldersTogether) {
  // The blank second record is skipped, so two tests show, and the second one shown still maps to
  // record 3 and folder 3.
  testing::writeTestList(pkg, {"General", "", "Third"});
  testing::writeTestFolder(pkg, 3, {"Z"}, "Third test");
  Launcher l = rig.make();
  l.start();
  ASSERT_EQ(l.tests().size(), 2u);
  l.selectTest(1);
  EXPECT_EQ(l.summary(), "Third test");
  EXPECT_EQ(l.testFolder(), pkg + "3/");
}

TEST_F(LauncherTest, CommandTextsRunInOrder) {
  fs::create_directories(pkg + "dep");
  Launcher l = rig.make();
  l.start();
  RecordingView view;
  // %DEPFOLDER% becomes the package's dep folder, with the backslash as a slash. The opened file
  // is bracketed by busy and idle, then close is recorded, and "<ABOUT>" after "<close>" adds no
  // event.
  l.runCommandText("%DEPFOLDER%\\guide.pdf|<close>|<ABOUT>", view);
  EXPECT_EQ(rig.opened, std::vector<std::string>{pkg + "dep/guide.pdf"});
  EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle", "close"}));
  view.events.clear();
  // Tags match regardless of case and become panels 1 to 3 inside a single busy/idle pair, while
  // "<nothing>" adds no event.
  l.runCommandText("<options>|<Categories>|<about>|<nothing>", view);
  EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "panel 1", "panel 2", "panel 3", "idle"}));
}

TEST_F(LauncherTest, ScoreHistoryViewAndDelete) {
  Launcher l = rig.make();
  l.start();
  l.viewScoreHistory();
  EXPECT_EQ(messages(), std::vector<std::string>{std::string("No Score History Available: ") + kNoHistoryMessage});
  EXPECT_TRUE(rig.opened.empty());
  writeBytes(pkg + "scorelog.htm", "<html>");
  l.viewScoreHistory();
  EXPECT_EQ(rig.opened, std::vector<std::string>{pkg + "scorelog.htm"});
  // The first confirmation is answered no and keeps the page; the second is answered yes and
  // deletes it.
  rig.prompts.yesNoAnswers = {false, true};
  l.deleteScoreHistory();
  EXPECT_TRUE(fs::exists(pkg + "scorelog.htm"));
  l.deleteScoreHistory();
  EXPECT_FALSE(fs::exists(pkg + "scorelog.htm"));
  EXPECT_EQ(rig.prompts.shown.back().message, "Are you sure you want to delete your score history?");
}

TEST_F(LauncherTest, MissingListFilesGiveAnEmptyWindow) {
  // The test list file is removed, so the test list reads empty; selecting index 0 then leaves
  // kNoTest.
  fs::remove(pkg + "xlptest.dat");
  Launcher l = rig.make();
  l.start();
  EXPECT_TRUE(l.tests().empty());
  EXPECT_EQ(l.texts().title, "");
  l.selectTest(0);  // nothing to select
  EXPECT_EQ(l.selected(), kNoTest);
}

}  // namespace
}  // namespace quiz::launcher
