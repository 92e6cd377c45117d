#pragma once
// The launcher's logic behind its window: the test list and window texts, the selected test with
// its summary and categories, the options and categories the student chose, the commands of the
// window's elements, the three launch modes and the score history. The window shows this state
// and forwards its clicks here; the outside world is reached through LauncherHost.
#include <functional>
#include <string>
#include <vector>

#include "common/host.h"
#include "launcher/command_text.h"
#include "launcher/launch_preparation.h"
#include "launcher/package_files.h"
#include "launcher/score_history.h"

namespace quiz::launcher {

// The result of starting a program and waiting for it.
struct ProgramRun {
  bool started = false;
  int exitCode = 0;
  std::string error;  // the platform's reason when it could not be started
};

// Starts a program (program and arguments, never a shell) in its working folder and waits for it
// to end; the launcher's window keeps repainting meanwhile but takes no input.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual ProgramRun runAndWait(const LaunchCommand& command) = 0;
};

// Everything outside the launcher's own logic.
struct LauncherHost {
  Prompts& prompts;
  Platform& platform;
  ProgramStarter& programs;
  // Hands a document or address to the system's default handler; false when it cannot.
  std::function<bool(const std::string&)> openDocument;
  // The current date and time as the score history shows them.
  std::function<std::string()> now;
  // The folder of the launcher's own binary (where the programs are installed beside it).
  std::string ownFolder;
};

// What the window does for the commands that are about the window itself.
class LauncherView {
 public:
  enum class Panel { None, Options, Categories, About };
  virtual ~LauncherView() = default;
  virtual void showPanel(Panel panel) = 0;
  virtual void closeLauncher() = 0;
  // The hourglass while commands run.
  virtual void setBusy(bool busy) = 0;
};

inline constexpr int kNoTest = 99;
inline constexpr const char* kSelectTestMessage = "Please select a test.";
inline constexpr const char* kAlertTitle = "Alert";
inline constexpr const char* kInitErrorMessage = "There was an error in trying to initialize the test.";
inline constexpr const char* kInitErrorTitle = "Initialization Error";
inline constexpr const char* kNoFlashMessage = "Flash Cards are unavailable for the selected test.";
inline constexpr const char* kNoFlashTitle = "Flash Cards Unavailable";
inline constexpr const char* kStartErrorMessage = "Error starting program ";
inline constexpr const char* kStartErrorTitle = "launcher";
// A launch writes into the package folder and the test's folder.
inline constexpr const char* kFolderNotWritable = "The package folder cannot be written:";
inline constexpr const char* kPackageWrittenByLaunch =
    "Taking a test writes into the package folder (the test's working files, its results and your score "
    "history), so no test can be taken from there. Copy the package folder to a folder you can write and "
    "start the launcher there.";
// The number-per-category choices of the categories panel.
const std::vector<std::string>& perCategoryChoices();

class Launcher {
 public:
  Launcher(std::string launcherFolder, LauncherHost host);

  // Start: start.wav, the test list and the window texts.
  void start();
  const std::string& folder() const { return folder_; }
  const std::vector<ListedTest>& tests() const { return tests_; }
  const WindowTexts& texts() const { return texts_; }

  // Selects the test at a list position (0-based): click.wav, its summary and its categories.
  // Reading errors leave the summary or the categories empty.
  void selectTest(int index);
  int selected() const { return selected_; }
  const std::string& selectedName() const { return selectedName_; }
  const std::string& summary() const { return summary_; }
  // The selected test's folder (with its separator); "" when none is selected.
  std::string testFolder() const;
  std::string playFolder() const;

  // The categories panel: the two lists and the moves between them (a moved category goes to the
  // end of the other list). An index outside the list moves nothing.
  const std::vector<std::string>& categoriesToUse() const { return use_; }
  const std::vector<std::string>& categoriesNotToUse() const { return notUse_; }
  void removeCategory(size_t index);
  void addCategory(size_t index);
  void removeAllCategories();
  void addAllCategories();
  std::string& perCategory() { return perCategory_; }
  LearningOptions& options() { return options_; }

  // Runs a command text (click.wav, then each piece in order).
  void runCommandText(const std::string& text, LauncherView& view);

  void launchCertification();
  void launchLearning();
  void launchFlashCards();
  void viewScoreHistory();
  void deleteScoreHistory();

  // The details text of the last learning launch (for the score history and tests).
  const std::string& lastDetails() const { return lastDetails_; }

 private:
  void playSound(const char* name);
  bool requireSelection();
  // The package folder and the selected test's folder can be written; otherwise says so.
  bool requireWritableFolders();
  // Runs a program and waits; a failed start is reported and the launch goes on.
  void runProgram(const LaunchCommand& command);
  void recordScore(const std::string& folder, const std::string& details);

  std::string folder_;
  LauncherHost host_;
  std::vector<ListedTest> tests_;
  WindowTexts texts_;
  int selected_ = kNoTest;
  std::string selectedName_;
  std::string summary_;
  std::vector<std::string> use_, notUse_;
  std::string perCategory_ = "ALL";
  LearningOptions options_;
  std::string lastDetails_;
};

}  // namespace quiz::launcher
