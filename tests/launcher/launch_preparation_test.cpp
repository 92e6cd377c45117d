// Launch preparation: the learning copy (rules, header, options), the play folder cleared without
// touching anything outside it, the filtered flash card copy and the commands started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "launcher/launch_preparation.h"
#include "launcher_fixture.h"
#include "script/script_file.h"

namespace fs = std::filesystem;

namespace quiz::launcher {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// One rule per category, with lines ending in CRLF and a blank line after each rule. The summary
// puts a dash before each name and a space after it.
TEST(LearningRules, ScriptAndSummary) {
  const LearningRules three = learningRules({{"Alpha", "Beta", "Gamma"}, "ALL"}, false);
  EXPECT_EQ(three.script,
            "Rule\r\nMatch Category \"Alpha\"\r\nUse ALL\r\n\r\n"
            "Rule\r\nMatch Category \"Beta\"\r\nUse ALL\r\n\r\n"
            "Rule\r\nMatch Category \"Gamma\"\r\nUse ALL\r\n\r\n");
  EXPECT_EQ(three.categorySummary, "-Alpha -Beta -Gamma ");
  // No category left: a script without rules.
  EXPECT_EQ(learningRules({{}, "10"}, false).script, "");
  // Missed only: the lists are not used, the count is.
  const LearningRules missed = learningRules({{"Alpha"}, " 10 "}, true);
  EXPECT_EQ(missed.script, "Rule\r\nMatch ScriptTag \"<MISSED ONLY>\"\r\nUse 10\r\n\r\n");
  EXPECT_EQ(missed.categorySummary, "- (Missed Questions) ");
}

// With shuffling and cumulative score off, only show answers and back button appear in the
// settings. The categories and settings are joined by <br>.
TEST(LearningRules, DetailsText) {
  LearningOptions o;
  o.shuffle = false;
  o.showScore = false;
  EXPECT_EQ(learningDetails(learningRules({{"A", "B"}, "5"}, false), o),
            "Used these categories: -A -B <br>Used these settings: -Show Answers On -Back Button On ");
  EXPECT_EQ(settingsSummary(LearningOptions{}),
            "-Show Answers On -Back Button On -Cumulative Scoring On -Question Shuffling On ");
}

// The header flags expected after the rewrite, in the order given just below.
struct HeaderCase {
  const char* name;
  LearningOptions options;
  // show answers, back, marking, score, shuffle, correct msg, correct fb, incorrect msg, incorrect fb
  std::vector<std::string> flags;
};

class LearningHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The copy's header is rewritten to rules mode with the given script and no time limit.
TEST_P(LearningHeaderTest, CopyHeaderTakesRulesAndOptions) {
  testing::LauncherRig rig;
  testing::writeTestFolder(rig.dir.str(), 1, {"A"});
  const std::string folder = rig.dir.str() + "1/";
  const TestHeader before = testing::readHeaderOf(folder);
  ASSERT_TRUE(writeLearningHeader(folder, "Rule\r\nMatch Category \"A\"\r\nUse ALL\r\n\r\n", GetParam().options));
  const TestHeader h = testing::readHeaderOf(folder);
  EXPECT_EQ(h.rulesMode, "1");
  EXPECT_EQ(h.rulesScript, "Rule\r\nMatch Category \"A\"\r\nUse ALL\r\n\r\n");
  EXPECT_EQ(h.timeLimit, "0");
  EXPECT_EQ((std::vector<std::string>{h.showAnswers, h.allowBack, h.allowMarking, h.showScore, h.shuffleQuestions,
                                      h.correctMessage, h.correctFeedbackOption, h.incorrectMessage,
                                      h.incorrectFeedbackOption}),
            GetParam().flags);
  // What the launcher does not set stays as the author wrote it.
  EXPECT_EQ(h.description, before.description);
  EXPECT_EQ(h.passingScore, before.passingScore);
  EXPECT_EQ(h.appearance.title, before.appearance.title);
}

// Sets shuffle, back button, cheat and score all to one value, and sets the answer display
// separately.
LearningOptions opts(bool on, AnswerDisplay display) {
  LearningOptions o;
  o.shuffle = o.enableBack = o.cheat = o.showScore = on;
  o.answers = display;
  return o;
}

// Defaults set the first five flags and the incorrect pair, but not the correct pair. Always sets
// all four message flags and Never clears all four, whatever the other options say.
INSTANTIATE_TEST_SUITE_P(
    Options, LearningHeaderTest,
    ::testing::Values(
        HeaderCase{"defaults", LearningOptions{}, {"1", "1", "1", "1", "1", "0", "0", "1", "1"}},
        HeaderCase{"all off, always", opts(false, AnswerDisplay::Always), {"0", "0", "0", "0", "0", "1", "1", "1", "1"}},
        HeaderCase{"on, never", opts(true, AnswerDisplay::Never), {"1", "1", "1", "1", "1", "0", "0", "0", "0"}}),
    [](const auto& info) { return testing::caseName(info.param.name); });

// A folder without a header is refused with an error that says "missing", and no header is
// created.
TEST(LearningHeader, MissingOrGarbageHeaderFails) {
  TempFolder dir;
  std::string error;
  EXPECT_FALSE(writeLearningHeader(dir.str(), "", {}, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.file("Test.dat")));
  // Garbage: the members read as whatever they hold; the rewrite still writes a whole header.
  writeBytes(dir.file("Test.dat"), std::string(20000, 'x'));
  EXPECT_TRUE(writeLearningHeader(dir.str(), "Rule\r\n", {}, &error));
  EXPECT_EQ(testing::readHeaderOf(dir.str()).rulesMode, "1");
  // A rules script that does not fit its field is refused, and the header stays.
  const std::string kept = readBytes(dir.file("Test.dat"));
  // A 5000-character script is too long for its field. The call fails before writing, so the
  // earlier bytes stay.
  EXPECT_FALSE(writeLearningHeader(dir.str(), std::string(5000, 'R'), {}, &error));
  EXPECT_EQ(readBytes(dir.file("Test.dat")), kept);
}

// A play folder as a student's earlier runs and a careless tool may leave it.
struct MessyPlay {
  // The play folder and a folder outside it share one root. Links inside play point outside, so
  // following them during the clear would show up as damage there.
  TempFolder root;
  std::string play = root.str() + "play/";
  std::string outside = root.str() + "outside/";
  MessyPlay() {
    fs::create_directories(play + "sub/deeper");
    fs::create_directories(outside);
    writeBytes(outside + "keep.txt", "precious");
    writeBytes(play + "qzqd.dat", "old");
    writeBytes(play + "readonly.dat", "ro");
    ::chmod((play + "readonly.dat").c_str(), 0444);
    writeBytes(play + ".hidden", "h");
    writeBytes(play + "sub/deeper/file", "f");
    ::chmod((play + "sub/deeper").c_str(), 0555);  // a read-only folder
    // One link goes to a folder outside and one to a file outside. Clearing must remove the links,
    // not what they point to.
    fs::create_directory_symlink(outside, play + "linkdir");
    fs::create_symlink(outside + "keep.txt", play + "linkfile");
  }
  // Write permission is restored on the read-only folder so the temporary root can be removed
  // afterwards.
  ~MessyPlay() { ::chmod((play + "sub/deeper").c_str(), 0755); }
};

// After the clear, play still exists and is empty. The outside folder still holds only its one
// file, unchanged.
TEST(ClearPlayFolder, EmptiesEverythingInsideAndNothingOutside) {
  MessyPlay m;
  std::string error;
  ASSERT_TRUE(clearPlayFolder(m.play, &error)) << error;
  EXPECT_TRUE(fs::is_directory(m.play));
  EXPECT_TRUE(fs::is_empty(m.play));
  EXPECT_EQ(readBytes(m.outside + "keep.txt"), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(m.outside), fs::directory_iterator()), 1);
}

// When play itself is a link, it is replaced by a real empty folder. The folder it pointed to
// keeps its file.
TEST(ClearPlayFolder, APlayFolderThatIsALinkIsReplacedNotFollowed) {
  TempFolder root;
  fs::create_directories(root.str() + "elsewhere");
  writeBytes(root.str() + "elsewhere/keep.txt", "precious");
  fs::create_directory_symlink(root.str() + "elsewhere", root.str() + "play");
  ASSERT_TRUE(clearPlayFolder(root.str() + "play/"));
  EXPECT_FALSE(fs::is_symlink(root.str() + "play"));
  EXPECT_TRUE(fs::is_empty(root.str() + "play"));
  EXPECT_EQ(readBytes(root.str() + "elsewhere/keep.txt"), "precious");
}

// A play folder that does not exist yet is created.
TEST(ClearPlayFolder, MissingFolderIsMade) {
  TempFolder root;
  ASSERT_TRUE(clearPlayFolder(root.str() + "play/"));
  EXPECT_TRUE(fs::is_directory(root.str() + "play"));
}

TEST(CopyTestFiles, PlainFilesWithoutLogsHiddenFilesFoldersOrLinks) {
  TempFolder root;
  const std::string src = root.str() + "1/";
  fs::create_directories(src + "pictures");
  // Some of these names are logs, a score page and a hidden file, and the last one sits in a
  // subfolder.
  for (const char* name : {"Test.dat", "qzqd.dat", "SCR_", "logo.jpg", "Student.log", ".log", "SESSION_SCORE.htm",
                           ".hidden", "pictures/a.png"})
    writeBytes(src + name, name);
  // The link is made before its target exists, and the target is written straight after.
  fs::create_symlink(root.str() + "secret", src + "link");
  writeBytes(root.str() + "secret", "outside");
  fs::create_directories(root.str() + "play");
  // With the learning copy's exceptions, the logs, the score page, hidden files, subfolders and
  // links are skipped. Only the four plain test files arrive.
  ASSERT_TRUE(copyTestFiles(src, root.str() + "play/", learningCopyExceptions()));
  std::set<std::string> copied;
  for (const auto& e : fs::directory_iterator(root.str() + "play")) copied.insert(e.path().filename().string());
  EXPECT_EQ(copied, (std::set<std::string>{"SCR_", "Test.dat", "logo.jpg", "qzqd.dat"}));
  EXPECT_EQ(readBytes(root.str() + "play/Test.dat"), "Test.dat");
  // Without exceptions (the flash card copy) the logs come along.
  fs::remove_all(root.str() + "play");
  fs::create_directories(root.str() + "play");
  ASSERT_TRUE(copyTestFiles(src, root.str() + "play/", {}));
  EXPECT_TRUE(fs::exists(root.str() + "play/Student.log"));
  // A vanished source folder is a failure with a message.
  std::string error;
  // A missing source folder fails, and the error names it.
  EXPECT_FALSE(copyTestFiles(root.str() + "gone/", root.str() + "play/", {}, &error));
  EXPECT_NE(error.find("gone"), std::string::npos);
}

TEST(CertificationLogs, RemovedInAnyCaseOthersKept) {
  TempFolder dir;
  for (const char* name : {"student.log", "Student.log", ".log", "Session_Score.htm", "Ann.log", "qzqd.dat"})
    writeBytes(dir.file(name), "x");
  removeCertificationLogs(dir.str());
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.str())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"Ann.log", "qzqd.dat"}));
  removeCertificationLogs(dir.str() + "missing/");  // a vanished folder: nothing happens
}

// Directives are read only from the stored (encoded) form of the script.
TEST(FlashCards, DirectivesInTheStoredScript) {
  const auto stored = [](const std::string& text) { return script::encodeScriptFile(text); };
  EXPECT_EQ(flashCardUse(""), FlashCardUse::All);
  EXPECT_EQ(flashCardUse(stored("onstart\r\nend onstart\r\n")), FlashCardUse::All);
  EXPECT_EQ(flashCardUse(stored("flashcards.mode off\r\n")), FlashCardUse::Disabled);
  EXPECT_EQ(flashCardUse(stored("x\r\nflashcards.mode tagged\r\n")), FlashCardUse::TaggedOnly);
  // Of two directives, the later one decides.
  EXPECT_EQ(flashCardUse(stored("flashcards.mode tagged\r\nflashcards.mode off\r\n")), FlashCardUse::Disabled);
  // Exact case, and the plain text is not the stored form.
  EXPECT_EQ(flashCardUse(stored("FLASHCARDS.MODE OFF\r\n")), FlashCardUse::All);
  EXPECT_EQ(flashCardUse("flashcards.mode off"), FlashCardUse::All);
}

// The flash card header is fixed to one rule keeping only tagged questions, with a time limit of
// 600.
TEST(FlashCards, FilteredHeader) {
  testing::LauncherRig rig;
  testing::writeTestFolder(rig.dir.str(), 1, {"A"});
  ASSERT_TRUE(writeFlashCardHeader(rig.dir.str() + "1/"));
  const TestHeader h = testing::readHeaderOf(rig.dir.str() + "1/");
  EXPECT_EQ(h.rulesMode, "1");
  EXPECT_EQ(h.rulesScript, "Rule\r\nMatch ScriptTag \"<FLASHCARD COMPATIBLE>\"\r\nuse all\r\n");
  EXPECT_EQ(h.timeLimit, "600");
}

// The package is searched first, then the launcher's own folder. When neither holds the program,
// the package path is returned. examrun sits at the package root and flash under dep/.
TEST(Commands, ProgramsInThePackageThenBesideTheLauncher) {
  TempFolder root;
  const std::string pkg = root.str() + "pkg/", own = root.str() + "bin/";
  fs::create_directories(pkg + "dep");
  fs::create_directories(own);
  // Neither: the package's own path, so that the start fails naming it.
  EXPECT_EQ(programPath(Program::Examrun, pkg, own), pkg + "examrun");
  EXPECT_EQ(programPath(Program::Flash, pkg, own), pkg + "dep/flash");
  writeBytes(own + "examrun", "");
  writeBytes(own + "flash", "");
  EXPECT_EQ(programPath(Program::Examrun, pkg, own), own + "examrun");
  EXPECT_EQ(programPath(Program::Flash, pkg, own), own + "flash");
  writeBytes(pkg + "examrun", "");
  writeBytes(pkg + "dep/flash", "");
  EXPECT_EQ(programPath(Program::Examrun, pkg, own), pkg + "examrun");
  EXPECT_EQ(programPath(Program::Flash, pkg, own), pkg + "dep/flash");

  // The play folder gains a trailing slash and is used both as the first argument and as the
  // working folder. The display line is the program path followed by the arguments, separated by
  // spaces.
  const LaunchCommand missed = launchCommand(Program::Examrun, pkg, own, pkg + "play", pkg + "2/");
  EXPECT_EQ(missed.arguments, (std::vector<std::string>{pkg + "play/", "/source", pkg + "2/"}));
  EXPECT_EQ(missed.workingFolder, pkg + "play/");
  EXPECT_EQ(missed.display(), pkg + "examrun " + pkg + "play/ /source " + pkg + "2/");
}

}  // namespace
}  // namespace quiz::launcher
