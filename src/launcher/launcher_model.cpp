/*
 * Holds the launcher's state (the test list, the selected test, its two category lists, the
 * options) and carries out what the window's command texts ask. start must come first: it reads
 * the test list and window texts and clears the selection. selectTest fills use_ from the test's
 * question bank, and the category moves shift names between use_ and notUse_. runCommandText
 * dispatches each parsed piece. The launch methods check the selection and folder rights, prepare
 * the files, run the program and wait, then append a score entry.
 */
#include "launcher/launcher_model.h"

#include <algorithm>

#include "common/folder_access.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/test_records.h"
#include "common/vbtext.h"

namespace quiz::launcher {

const std::vector<std::string>& perCategoryChoices() {
  static const std::vector<std::string> kChoices = {"ALL", "5",  "10",  "15",  "20",  "25", "30",
                                                    "40",  "50", "100", "150", "200", "250"};
  return kChoices;
}

Launcher::Launcher(std::string launcherFolder, LauncherHost host)
    : folder_(paths::withTrailingSeparator(launcherFolder)), host_(std::move(host)) {}

void Launcher::playSound(const char* name) {
  const std::string path = paths::resolveExisting(folder_ + name);
  // A sound file that is not there is skipped without a message.
  if (paths::exists(path)) host_.platform.playSound(path);
}

void Launcher::start() {
  playSound("start.wav");
  tests_ = readTestList(folder_);
  texts_ = readWindowTexts(folder_);
  selected_ = kNoTest;
}

std::string Launcher::testFolder() const {
  // kNoTest or any index outside the list gives "", which requireSelection treats as no selection.
  if (selected_ < 0 || selected_ >= static_cast<int>(tests_.size())) return {};
  // The folder is numbered by the test's record in the list file, so a blank entry before it
  // does not make the name and the folder part ways.
  return paths::resolveExisting(folder_ + std::to_string(tests_[static_cast<size_t>(selected_)].record)) +
         paths::kSeparator;
}

std::string Launcher::playFolder() const { return folder_ + kPlayFolder + paths::kSeparator; }

void Launcher::selectTest(int index) {
  playSound("click.wav");
  // The click sounds even for an index outside the list, which then changes nothing.
  if (index < 0 || index >= static_cast<int>(tests_.size())) return;
  selected_ = index;
  selectedName_ = tests_[static_cast<size_t>(index)].name;
  // Cleared before reading, so a test with no header or no questions shows an empty summary and no
  // categories.
  summary_.clear();
  use_.clear();
  notUse_.clear();
  const std::string folder = testFolder();
  const RecordFile header(TestData::fileIn(folder, kHeaderFile), layout::header::kLength);
  if (header.count(false).value_or(0) > 0)
    if (const auto record = header.read(1)) summary_ = decodeHeader(*record).description;
  const RecordFile bank(TestData::fileIn(folder, kQuestionFile), layout::question::kLength);
  const size_t count = bank.count(false).value_or(0);
  // Categories keep first-seen order with duplicates dropped; the first unreadable record ends the
  // scan.
  for (size_t n = 1; n <= count; ++n) {
    const auto record = bank.read(n);
    if (!record) break;
    std::string category = vb::trim(decodeQuestion(*record).category);
    if (std::find(use_.begin(), use_.end(), category) == use_.end()) use_.push_back(std::move(category));
  }
}

void Launcher::removeCategory(size_t index) {
  if (index >= use_.size()) return;
  // The moved name goes to the end of the other list; an index outside the list is ignored, as in
  // addCategory.
  notUse_.push_back(use_[index]);
  use_.erase(use_.begin() + static_cast<long>(index));
}

void Launcher::addCategory(size_t index) {
  if (index >= notUse_.size()) return;
  use_.push_back(notUse_[index]);
  notUse_.erase(notUse_.begin() + static_cast<long>(index));
}

void Launcher::removeAllCategories() {
  notUse_.insert(notUse_.end(), use_.begin(), use_.end());
  use_.clear();
}

void Launcher::addAllCategories() {
  use_.insert(use_.end(), notUse_.begin(), notUse_.end());
  notUse_.clear();
}

void Launcher::runCommandText(const std::string& text, LauncherView& view) {
  playSound("click.wav");
  view.setBusy(true);
  // Built in the Windows-style data form with a backslash, to match the "%DEPFOLDER%\" token's
  // form.
  const std::string dep = paths::toData(folder_) + kBrandingFolder + "\\";
  for (const CommandPiece& piece : parseCommandText(text, dep)) {
    switch (piece.command) {
      case Command::Open:
        // A document or address that cannot be opened is passed over.
        if (host_.openDocument) host_.openDocument(openTarget(piece.target, folder_));
        break;
      // Close stops at once: later pieces are not run, and busy is cleared before the window
      // closes.
      case Command::Close:
        view.setBusy(false);
        view.closeLauncher();
        return;
      case Command::Options: view.showPanel(LauncherView::Panel::Options); break;
      case Command::Categories: view.showPanel(LauncherView::Panel::Categories); break;
      case Command::About: view.showPanel(LauncherView::Panel::About); break;
      case Command::ViewScore: viewScoreHistory(); break;
      case Command::DeleteScore: deleteScoreHistory(); break;
      case Command::LaunchLearning: launchLearning(); break;
      case Command::LaunchCertification: launchCertification(); break;
      case Command::LaunchFlashCards: launchFlashCards(); break;
      case Command::None: break;
    }
  }
  view.setBusy(false);
}

bool Launcher::requireSelection() {
  if (selected_ != kNoTest && !testFolder().empty()) return true;
  host_.prompts.information(kSelectTestMessage, kAlertTitle);
  return false;
}

bool Launcher::requireWritableFolders() {
  // Checks the launcher folder and the test folder; a name that is not a folder is passed over
  // here.
  for (const std::string& folder : {folder_, testFolder()}) {
    if (!paths::isDirectory(folder) || paths::canCreateFilesIn(folder)) continue;
    // errno is read right after the failed canCreateFilesIn check.
    host_.prompts.information(fileErrorMessage(kFolderNotWritable, {folder, errno}, kPackageWrittenByLaunch),
                              kFileErrorTitle);
    return false;
  }
  return true;
}

void Launcher::runProgram(const LaunchCommand& command) {
  // The launch methods record the score only after this returns.
  const ProgramRun run = host_.programs.runAndWait(command);
  if (!run.started)
    host_.prompts.information(std::string(kStartErrorMessage) + command.display() + "\r\n" + run.error,
                              kStartErrorTitle);
}

void Launcher::recordScore(const std::string& folder, const std::string& details) {
  const RunScore score = scoreRun(folder);
  // With no clock set, the entry's time is "".
  appendScoreEntry(folder_, scoreEntry(selectedName_, host_.now ? host_.now() : std::string(), details, score));
}

void Launcher::launchCertification() {
  if (!requireSelection() || !requireWritableFolders()) return;
  const std::string folder = testFolder();
  removeCertificationLogs(folder);
  runProgram(launchCommand(Program::Examrun, folder_, host_.ownFolder, folder));
  // The score is recorded even when the program could not be started.
  recordScore(folder, kCertificationDetails);
}

void Launcher::launchLearning() {
  if (!requireSelection() || !requireWritableFolders()) return;
  const std::string source = testFolder();
  const std::string play = playFolder();
  clearPlayFolder(play);  // errors here are passed over; the copy below finds them
  std::string error;
  const LearningRules rules = learningRules({use_, perCategory_}, options_.missedOnly);
  // The chain stops at the first failure; the error text is filled in, but only the generic
  // message is shown.
  const bool prepared = paths::isDirectory(source) && copyTestFiles(source, play, learningCopyExceptions(), &error) &&
                        writeLearningHeader(play, rules.script, options_, &error);
  if (!prepared) {
    host_.prompts.information(kInitErrorMessage, kInitErrorTitle);
    return;
  }
  lastDetails_ = learningDetails(rules, options_);
  // In missed-only mode the installed test folder goes along as the /source argument.
  runProgram(launchCommand(Program::Examrun, folder_, host_.ownFolder, play, options_.missedOnly ? source : ""));
  // The score is read from the play copy, not from the installed test.
  recordScore(play, lastDetails_);
}

void Launcher::launchFlashCards() {
  if (!requireSelection() || !requireWritableFolders()) return;
  const std::string source = testFolder();
  // Flash-card runs record no score.
  switch (flashCardUse(readStoredScript(source))) {
    case FlashCardUse::Disabled:
      host_.prompts.information(kNoFlashMessage, kNoFlashTitle);
      return;
    case FlashCardUse::All:
      runProgram(launchCommand(Program::Flash, folder_, host_.ownFolder, source));
      return;
    case FlashCardUse::TaggedOnly: {
      const std::string play = playFolder();
      // Errors of the copy are passed over: flash then reports what it finds.
      clearPlayFolder(play);
      // No exceptions here: every plain file, result files included, is copied.
      copyTestFiles(source, play, {});
      writeFlashCardHeader(play);
      runProgram(launchCommand(Program::Flash, folder_, host_.ownFolder, play));
      return;
    }
  }
}

void Launcher::viewScoreHistory() {
  const std::string page = scoreLogPath(folder_);
  if (!paths::exists(page)) {
    host_.prompts.information(kNoHistoryMessage, kNoHistoryTitle);
    return;
  }
  if (host_.openDocument) host_.openDocument(page);
}

void Launcher::deleteScoreHistory() {
  // The log is deleted only when the answer is yes.
  if (host_.prompts.yesNo(kDeleteQuestion, kDeleteTitle)) deleteScoreLog(folder_);
}

}  // namespace quiz::launcher
