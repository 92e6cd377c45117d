// The preparation's load step against a fake window: what it shows, the count window, the login,
// the assembly and the files of the test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/io_faults.h"
#include "common/paths.h"
#include "delivery/preparation.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

namespace quiz {
namespace {

using testing::FakePlatform;
using testing::FakePrompts;
using testing::TempFolder;

// Stands in for the window. Each call is logged as text in calls and messages are kept apart. The
// count and login questions answer with countAnswer and loginAnswer, and the window size is fixed
// at 15360 x 11520 twips.
class FakeView : public PreparationView {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> messages;
  std::vector<std::string> splashTried;
  std::string countAnswer = "All";
  bool loginAnswer = true;
  std::optional<PanelLayout> layout;
  std::optional<PreparationState> frame;
  std::function<void()> atFinalize;  // looks at the folder when the preparation ends

  void setAppTitle(const std::string& text) override { calls.push_back("title:" + text); }
  void useSmallWindow() override { calls.push_back("small"); }
  void showWindow() override { calls.push_back("show"); }
  TwipSize windowSize() override { return {15360, 11520}; }
  void paintBackdrop(const Backdrop&) override { calls.push_back("backdrop"); }
  void setPanelVisible(bool visible) override { calls.push_back(visible ? "panel on" : "panel off"); }
  // Logs each file name tried. A .jpg stands for an unloadable picture, and any other file loads
  // with width 3000 plus the number of tries so far, so the width tells which try was kept.
  std::optional<TwipSize> loadSplash(const std::string& path) override {
    splashTried.push_back(std::filesystem::path(path).filename().string());
    if (path.ends_with(".jpg")) return std::nullopt;  // a picture that cannot be loaded
    return TwipSize{3000 + static_cast<int>(splashTried.size()), 1500};
  }
  // Only the last frame and the last layout applied are kept.
  void applyFrame(const PreparationState& state) override { frame = state; }
  void layoutPanel(const PanelLayout& l) override { layout = l; }
  void beginAssembly() override { calls.push_back("assembly"); }
  std::string askQuestionCount(int available) override {
    calls.push_back("count:" + std::to_string(available));
    return countAnswer;
  }
  bool login() override {
    calls.push_back("login");
    return loginAnswer;
  }
  void endPreparation() override {
    calls.push_back("end");
    if (atFinalize) atFinalize();
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void bar(int, int) override {}
};

// Logs each script hook in ran, in call order, and load hands back lines as the script's text.
class RecordingScript : public NoPreparationScript {
 public:
  std::vector<std::string> lines;
  std::vector<std::string> ran;
  std::vector<std::string> load() override {
    ran.push_back("load");
    return lines;
  }
  void runPresets() override { ran.push_back("presets"); }
  void runOnStart(PreparationState&) override { ran.push_back("onstart"); }
  void runLoadBlock() override { ran.push_back("bg_load"); }
};

// Reads the whole file as bytes; a missing file reads as empty.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts fixed-length question records from the file size; a missing file counts 0.
size_t recordsIn(const std::string& path) {
  return std::filesystem::exists(path) ? std::filesystem::file_size(path) / layout::question::kLength : 0;
}

class PreparationRun : public ::testing::Test {
 protected:
  // Writes a header with the given delivery mode and ask flag and no shuffling, then questions 1
  // to n in one category. It keeps the bank's bytes for later comparisons and points the data at
  // the folder.
  void makeTest(const std::string& delivery, const std::string& askCount, int questions) {
    TestHeader h = TestHeader::makeNew("1/1/2024");
    h.appearance.title = "Sample Test";
    h.applicationTitle = "Sample App";
    h.deliveryMode = delivery;
    h.askCount = askCount;
    h.shuffleQuestions = "0";
    testing::writeHeader(folder.file("Test.dat"), h);
    std::vector<QuestionRecord> qs;
    for (int i = 1; i <= questions; ++i) qs.push_back(testing::makeQuestion(std::to_string(i), "General"));
    testing::writeQuestions(folder.file("qzqd.dat"), qs);
    bank = bytesOf(folder.file("qzqd.dat"));
    data.setFolders(folder.str(), "");
  }
  // A preparation is expected to leave by throwing ProgramEnded. run keeps its state and exit
  // code, and a normal return is reported as a test failure.
  int run() {
    Preparation preparation(data, prompts, platform, view, script);
    try {
      preparation.run();
    } catch (const ProgramEnded& e) {
      state = preparation.state();
      return e.code;
    }
    ADD_FAILURE() << "the preparation came back";
    return -1;
  }

  TempFolder folder;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data{prompts, platform};
  FakeView view;
  RecordingScript script;
  std::string bank;
  PreparationState state;
};

// With 5 questions and the answer " 2", two records are assembled. atFinalize looks at the folder
// during endPreparation, before the end of the session restores the bank. Afterwards OrigQ.dat and
// ToUse.dat are gone.
TEST_F(PreparationRun, CountWindowChoosesHowManyQuestionsAreAssembled) {
  makeTest("", "1", 5);
  view.countAnswer = " 2";
  size_t working = 0;
  bool bankAside = false;
  view.atFinalize = [&] {
    working = recordsIn(folder.file("qzqd.dat"));
    bankAside = bytesOf(folder.file("OrigQ.dat")) == bank;
  };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(working, 2u);
  EXPECT_TRUE(bankAside);
  // The expected title has a trailing space after the application title.
  EXPECT_EQ(view.calls.front(), "title:Sample App ");
  EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "count:5"), view.calls.end());
  EXPECT_EQ(view.messages.back(), "Finalizing Test Prep ...");
  // The script hooks run in this order, each once.
  EXPECT_EQ(script.ran, (std::vector<std::string>{"load", "presets", "onstart", "bg_load"}));
  EXPECT_EQ(state.readyForTest, 1);
  // The end of the session put the bank back, byte for byte.
  EXPECT_EQ(bytesOf(folder.file("qzqd.dat")), bank);
  EXPECT_FALSE(std::filesystem::exists(folder.file("OrigQ.dat")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("ToUse.dat")));
}

TEST_F(PreparationRun, WithoutTheAskFlagThereIsNoCountWindow) {
  makeTest("", "0", 3);
  EXPECT_EQ(run(), 0);
  // With the ask flag 0 no count window is shown, but the test is still made.
  for (const std::string& c : view.calls) EXPECT_EQ(c.rfind("count:", 0), std::string::npos);
  bool making = false;
  for (const std::string& m : view.messages) making = making || m.rfind("Making Test: ", 0) == 0;
  EXPECT_TRUE(making);
}

// NETWORK delivery asks for the login and skips assembly. So the bank is never moved aside, and
// the load block still runs last.
TEST_F(PreparationRun, AdministeredDeliveryLogsInInsteadOfAssembling) {
  makeTest("NETWORK", "1", 3);
  bool origQ = true;
  script.lines = {"x"};
  view.atFinalize = [&] { origQ = true; };
  EXPECT_EQ(run(), 0);
  EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "login"), view.calls.end());
  EXPECT_EQ(std::find(view.calls.begin(), view.calls.end(), "assembly"), view.calls.end());
  for (const std::string& m : view.messages) EXPECT_EQ(m.rfind("Making Test: ", 0), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.file("OrigQ.dat")));
  EXPECT_EQ(bytesOf(folder.file("qzqd.dat")), bank);
  EXPECT_EQ(script.ran.back(), "bg_load");
  (void)origQ;
}

// A cancelled login still ends with code 0, but before the load block and with readyForTest left
// at 0.
TEST_F(PreparationRun, CancelledLoginEndsBeforeTheSession) {
  makeTest("NETWORK", "0", 3);
  view.loginAnswer = false;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(script.ran.back(), "onstart");  // bg_load never ran
  EXPECT_EQ(state.readyForTest, 0);
}

// Splash files are found in any case and tried in the listed order. The .jpg fails, and the .bmp,
// the last one to load, sets the panel width to 3003. Background off makes the window small right
// after the title and paints no backdrop, and interface 3d gives the 3D edge and the button-face
// border.
TEST_F(PreparationRun, LastSplashThatLoadsWinsAndBackgroundOffShrinksTheWindow) {
  makeTest("", "0", 2);
  std::ofstream(folder.file("Splash.GIF")) << "g";
  std::ofstream(folder.file("splash.jpg")) << "j";
  std::ofstream(folder.file("splash.bmp")) << "b";
  script.lines = {"test.background off", "test.interface 3d"};
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(view.splashTried, (std::vector<std::string>{"Splash.GIF", "splash.jpg", "splash.bmp"}));
  ASSERT_TRUE(view.layout);
  EXPECT_EQ(view.layout->panel.width, 3003);  // the bitmap, the third picture tried
  EXPECT_EQ(view.calls[1], "small");
  EXPECT_EQ(std::find(view.calls.begin(), view.calls.end(), "backdrop"), view.calls.end());
  ASSERT_TRUE(view.frame);
  EXPECT_TRUE(view.frame->edge3d);
  EXPECT_TRUE(view.frame->border.buttonFace);
}

// A STA.wav in the folder is played once as the start cue.
TEST_F(PreparationRun, StartSoundPlaysWhenPresent) {
  makeTest("", "0", 2);
  std::ofstream(folder.file("STA.wav")) << "RIFF";
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(platform.sounds.size(), 1u);
  EXPECT_EQ(platform.sounds[0], folder.file("STA.wav"));
}

// Without Test.dat the run ends with code 0 after a Test Not Found prompt.
TEST_F(PreparationRun, MissingHeaderEndsWithTestNotFound) {
  data.setFolders(folder.str(), "");
  EXPECT_EQ(run(), 0);
  ASSERT_FALSE(prompts.shown.empty());
  EXPECT_EQ(prompts.shown[0].title, "Test Not Found");
}

// A file of the preparation that cannot be written is told as a "File Error" that names it, and
// the sitting does not start; the bank stays in qzqd.dat, as the next start expects it. (The
// student used to read that the generated test had fewer than 2 questions.)
TEST_F(PreparationRun, UnwritableFileIsToldAsItIsAndTheBankStays) {
  // The preparation's writes in order: RS.tmp, ToUse.dat. From the one planned on, the disk is
  // full.
  const struct {
    // write picks the first write that fails, counted over the preparation's writes, and file is
    // the one the message must name.
    long long write;
    const char* file;
  } cases[] = {{1, "RS.tmp"}, {2, "ToUse.dat"}};
  for (const auto& c : cases) {
    makeTest("", "0", 5);
    prompts.shown.clear();
    script.ran.clear();
    int code = 0;
    {
      // The faults last only while full is alive, so the checks after the braces run against a
      // normal disk.
      const io::ScopedFaults full({io::bit(io::Op::Write), c.write, true, ENOSPC});
      code = run();
    }
    // Expects code 1 and exactly one prompt, which names the file through paths::toData and gives
    // the ENOSPC reason.
    EXPECT_EQ(code, 1) << c.file;
    ASSERT_EQ(prompts.shown.size(), 1u) << c.file;
    EXPECT_EQ(prompts.shown[0].title, "File Error");
    EXPECT_EQ(prompts.shown[0].message, "A file of the test's preparation could not be written:\r\n\r\n" +
                                            paths::toData(folder.file(c.file)) +
                                            " (No space left on device)\r\n\r\nThe test cannot be started now. Its "
                                            "questions have not been changed.");
    // The hooks stop at onstart, and the folder is left holding only the bank.
    EXPECT_EQ(script.ran.back(), "onstart") << c.file;  // no session
    EXPECT_EQ(bytesOf(folder.file("qzqd.dat")), bank) << c.file;
    EXPECT_FALSE(std::filesystem::exists(folder.file("OrigQ.dat"))) << c.file;
    EXPECT_FALSE(std::filesystem::exists(folder.file("ToUse.dat"))) << c.file;
  }
  // Once ToUse.dat is written, the files only move: a full disk then no longer stops the sitting.
  makeTest("", "0", 5);
  prompts.shown.clear();
  script.ran.clear();
  {
    // The third write comes after ToUse.dat. The run ends normally with no prompt, the load block
    // runs and the bank is restored.
    const io::ScopedFaults full({io::bit(io::Op::Write), 3, true, ENOSPC});
    EXPECT_EQ(run(), 0);
  }
  EXPECT_TRUE(prompts.shown.empty()) << prompts.shown[0].message;
  EXPECT_EQ(script.ran.back(), "bg_load");
  EXPECT_EQ(bytesOf(folder.file("qzqd.dat")), bank);
  EXPECT_FALSE(std::filesystem::exists(folder.file("OrigQ.dat")));
}

// The finalize step on a folder holding a bank of two questions.
class FinalizeFiles : public ::testing::Test {
 protected:
  // Each test gets its own empty folder, and SetUp points the data at it.
  TempFolder folder;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data{prompts, platform};
  std::vector<QuestionRecord> two = {testing::makeQuestion("1", "A"), testing::makeQuestion("2", "A")};

  void SetUp() override { data.setFolders(folder.str(), ""); }
};

// With nothing assembled the bank moves aside, but never over an OrigQ.dat: that holds the bank.
TEST_F(FinalizeFiles, NothingAssembledNeverMovesOverOrigQ) {
  // OrigQ.dat already holds the bank and qzqd.dat holds one question. With no ToUse.dat,
  // finalizeFiles refuses, names OrigQ.dat in failure and leaves both files as they were, byte for
  // byte.
  testing::writeQuestions(folder.file("OrigQ.dat"), two);
  testing::writeQuestions(folder.file("qzqd.dat"), {two[1]});
  const std::string bank = bytesOf(folder.file("OrigQ.dat"));
  const std::string working = bytesOf(folder.file("qzqd.dat"));
  FileFailure failure;
  EXPECT_FALSE(finalizeFiles(data, &failure));
  EXPECT_EQ(failure.path, folder.file("OrigQ.dat"));
  EXPECT_EQ(bytesOf(folder.file("OrigQ.dat")), bank);
  EXPECT_EQ(bytesOf(folder.file("qzqd.dat")), working);
}

// With no ToUse.dat the whole bank moves to OrigQ.dat, leaving no qzqd.dat, and finalizeFiles
// returns false. restoreBank then moves it back and removes OrigQ.dat.
TEST_F(FinalizeFiles, NothingAssembledLeavesNoQuestionsAndKeepsTheBank) {
  testing::writeQuestions(folder.file("qzqd.dat"), two);
  const std::string bank = bytesOf(folder.file("qzqd.dat"));
  EXPECT_FALSE(finalizeFiles(data));
  EXPECT_FALSE(std::filesystem::exists(folder.file("qzqd.dat")));
  EXPECT_EQ(bytesOf(folder.file("OrigQ.dat")), bank);
  // The end of the session brings it back.
  data.restoreBank();
  EXPECT_EQ(bytesOf(folder.file("qzqd.dat")), bank);
  EXPECT_FALSE(std::filesystem::exists(folder.file("OrigQ.dat")));
}

// With ToUse.dat present, it becomes qzqd.dat and the bank moves to OrigQ.dat. ToUse.dat is then
// gone and finalizeFiles returns true.
TEST_F(FinalizeFiles, AssembledQuestionsTakeThePlaceOfTheBank) {
  testing::writeQuestions(folder.file("qzqd.dat"), two);
  testing::writeQuestions(folder.file("ToUse.dat"), {two[1]});
  const std::string bank = bytesOf(folder.file("qzqd.dat"));
  const std::string assembled = bytesOf(folder.file("ToUse.dat"));
  EXPECT_TRUE(finalizeFiles(data));
  EXPECT_EQ(bytesOf(folder.file("qzqd.dat")), assembled);
  EXPECT_EQ(bytesOf(folder.file("OrigQ.dat")), bank);
  EXPECT_FALSE(std::filesystem::exists(folder.file("ToUse.dat")));
}

}  // namespace
}  // namespace quiz
