/*
 * Starts the flash program. It runs the shared start routine in its flash variant, opens the test
 * data and recovers an interrupted sitting, then hands control to Preparation with no script.
 * Preparation calls the session opener, which builds the FlashSession and the flashcard window and
 * passes the window to the replay routine. The data, windows and session live in a function-static
 * FlashState, so references to them stay valid after runFlash returns.
 */
#include "flash/ui/flash_app.h"

#include <memory>

#include "common/test_data.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/installed_folders.h"
#include "common/ui/modal_runner.h"
#include "delivery/preparation.h"
#include "delivery/startup.h"
#include "delivery/student_login.h"
#include "delivery/ui/frm_background.h"
#include "delivery/ui/frm_get_test_path.h"
#include "delivery/ui/frm_login.h"
#include "delivery/ui/frm_nquestions.h"
#include "flash/flash_session.h"
#include "flash/ui/flash_replay.h"
#include "flash/ui/frm_flash_card.h"

namespace quiz::ui {

namespace {
// The program's records; they live until the program ends.
struct FlashState {
  StartupState startup;
  std::unique_ptr<TestData> data;
  std::unique_ptr<frmBackground> background;
  LoggedInStudent student;
  std::unique_ptr<flash::FlashSession> session;
  std::unique_ptr<frmFlashCard> window;
};

FlashState& state() {
  // One instance for the whole program, created on the first call.
  static FlashState s;
  return s;
}
}  // namespace

void runFlash(AppContext& context) {
  FlashState& run = state();
  ModalRunner& runner = *context.runner;
  QtTestLocator locator(false, runner);
  StartupOptions startup;
  startup.flashVariant = true;
  startup.dataFolder = userDataFolder();
  run.startup = runStartup(context.options.commandLine, startup, context.prompts, context.platform, locator,
                           programVersion("flash"));
  run.data = std::make_unique<TestData>(context.prompts, context.platform);
  TestData& data = *run.data;
  data.setFolders(run.startup.testFolder, "");
  // flash keeps no last-correct flags: the bank goes back as it was.
  data.setLastCorrectWriteBack(false);
  // If a replay is aborted, the hook puts the bank back before the run ends.
  if (context.replay) context.replay->setAbortHook([&data] { data.restoreBank(); });
  // A run that was interrupted left the bank in OrigQ.dat: it is put back before anything else.
  requireWritableTestFolder(data.testFolder(), context.prompts, context.platform);
  // The folder is checked for write access before recovery, which puts the bank back into it.
  data.recoverInterruptedSitting();

  run.background = std::make_unique<frmBackground>();
  frmBackground& background = *run.background;
  DialogSettings& dialogs = dialogSettings();
  dialogs.platform = &context.platform;
  dialogs.soundFolder = data.testFolder();
  // The backdrop owns the small dialogs until the flashcard window takes over in the opener.
  dialogs.owner = &background;
  // The title is read through a lambda, so each dialog sees the header as it is when the dialog
  // opens.
  dialogs.testTitle = [&data] { return data.header().appearance.title; };

  Prompts& prompts = context.prompts;
  // The question-count and login windows are given to the backdrop as callbacks, so Preparation
  // can open them as it runs.
  background.setQuestionCountWindow([&data, &runner](int available) {
    return askQuestionCount(data.header().appearance.title, available, true, runner);
  });
  background.setLoginWindow([&data, &prompts, &background, &run, &runner] {
    return runStudentLogin(data.testFolder(), data.header().appearance.title, prompts, run.student, &background, true,
                           runner);
  });

  NoPreparationScript noScript;
  Preparation preparation(data, prompts, context.platform, background, noScript);
  preparation.setFlashVariant(true);
  preparation.setSessionOpener([&] {
    run.session = std::make_unique<flash::FlashSession>(data, prompts, context.platform);
    run.session->setStudentName(run.student.name);
    // The window is built on the session just created and keeps referring to it.
    run.window = std::make_unique<frmFlashCard>(*run.session, prompts, runner);
    frmFlashCard& window = *run.window;
    runner.record("window", {"frmFlashCard"});
    window.load();
    window.show();
    // The backdrop's work is done once the cards are up.
    dialogs.owner = &window;
    background.hide();
    // runner.work gets an empty step and a routine that drives the window from the action source.
    runner.work([] {}, [&window](ActionSource& actions) { replayFlashCards(window, actions); });
  });
  preparation.run();
}

}  // namespace quiz::ui
