/*
 * Starts the examrun program and wires its windows, test data and script together before handing
 * control to the preparation step, which opens the sitting. All long-lived objects sit in one
 * function-local static record, so the lambdas given to windows and the script can hold references
 * into it for the whole run. The order matters: start-up settles the folders, then the test data
 * is recovered from an interrupted sitting, then the background window, the dialog settings, the
 * kept windows and the script are set up. The student filled in by the login window is what
 * loggedInStudent returns and what the session opener passes to the script.
 */
#include "examrun/ui/examrun_app.h"

#include <QPlainTextEdit>
#include <memory>

#include "common/test_data.h"
#include "delivery/preparation.h"
#include "delivery/startup.h"
#include "delivery/ui/frm_background.h"
#include "delivery/ui/frm_get_test_path.h"
#include "delivery/ui/frm_nquestions.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/kept_windows.h"
#include "examrun/ui/picture_entry_windows.h"
#include "examrun/ui/script_bridge.h"
#include "examrun/ui/session_runner.h"
#include "common/vbtext.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/installed_folders.h"
#include "common/ui/window_stack.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

namespace {
// The program's process-wide records; they live until the program ends.
struct ExamrunState {
  StartupState startup;
  std::unique_ptr<TestData> data;
  std::unique_ptr<frmBackground> background;
  // The sitting's windows that are made once and kept.
  KeptWindows kept;
  // The test's script: one engine for the whole run.
  std::unique_ptr<ExamrunScript> script;
  LoggedInStudent student;
};

// Built on first call and never moved, so references into it taken by the lambdas below stay valid
// until the program ends.
ExamrunState& examrun() {
  static ExamrunState state;
  return state;
}
}  // namespace

const LoggedInStudent& loggedInStudent() { return examrun().student; }

void runExamrun(AppContext& context) {
  ExamrunState& run = examrun();
  QtTestLocator locator(true, *context.runner);
  StartupOptions startup;
  startup.dataFolder = userDataFolder();
  // Kept in the record because later steps point into it: dialogs.placements takes its address and
  // the script reads its display slots.
  run.startup = runStartup(context.options.commandLine, startup, context.prompts, context.platform, locator,
                           programVersion("examrun"));
  run.data = std::make_unique<TestData>(context.prompts, context.platform);
  TestData& data = *run.data;
  data.setFolders(run.startup.testFolder, run.startup.sourceFolder);
  // A failed replay leaves the folder as it was.
  if (context.replay) context.replay->setAbortHook([&data] { data.restoreBank(); });
  // A sitting that was interrupted left the bank in OrigQ.dat: it is put back before anything else.
  requireWritableTestFolder(data.testFolder(), context.prompts, context.platform);
  // Runs after the writable-folder check, because putting the bank back writes into the test
  // folder.
  data.recoverInterruptedSitting();

  run.background = std::make_unique<frmBackground>();
  frmBackground& window = *run.background;
  DialogSettings& dialogs = dialogSettings();
  dialogs.platform = &context.platform;
  dialogs.soundFolder = data.testFolder();
  dialogs.placements = &run.startup.placements;
  dialogs.owner = &window;
  // A lambda, so the title is read from the header each time a dialog asks, not fixed at this
  // point.
  dialogs.testTitle = [&data] { return data.header().appearance.title; };
  setWorkingWindow(&window);

  Prompts& prompts = context.prompts;
  // The hot-spot and drag-and-drop entries of the input operation.
  installPictureEntries(context.prompts, PictureEntryContext{
                                             [&data] { return data.testFolder(); },
                                             [&data] { return vb::trim(data.resolveText(data.current().text)); },
                                             [] {
                                               // There may be no sitting window yet; the typed
                                               // answer is then an empty string rather than a null
                                               // access.
                                               const frmMain* main = sessionWindow();
                                               return main ? fromQs(main->typedAnswerBox()->toPlainText())
                                                           : std::string();
                                             },
                                         });
  // Passes the kept question-count window, so every asking reuses the same window.
  window.setQuestionCountWindow([&data, &context, &run](int available) {
    return askQuestionCount(data.header().appearance.title, available, false, *context.runner,
                            &run.kept.questionCount());
  });
  // runStudentLogin fills run.student, which loggedInStudent() returns and the session opener
  // hands to the script.
  window.setLoginWindow([&data, &prompts, &window, &run, &context] {
    return runStudentLogin(data.testFolder(), data.header().appearance.title, prompts, run.student, &window, false,
                           *context.runner);
  });

  run.script = std::make_unique<ExamrunScript>(data, prompts, context.platform);
  ExamrunScript& script = *run.script;
  script.host().commandWindows().setRunner(*context.runner);
  // The kept windows must be registered and given prompts and data before the script's property
  // windows can ask them for a window by name.
  setKeptWindows(&run.kept);
  run.kept.setPrompts(&context.prompts);
  run.kept.setTestData(&data);
  script.host().propertyWindows().setWindowMaker([&run](const QString& name) { return run.kept.window(name); });
  // The prompts write each message they show into the script's last-message value.
  context.prompts.rememberLastMessageIn(&script.host().promptValues().lastMessage);
  script.setDisplaySlots(run.startup.displaySlots);
  Preparation preparation(data, prompts, context.platform, window, script);
  // Copies the logged-in student into the script host at the moment the session opens, so a login
  // done during preparation is the one the sitting sees.
  preparation.setSessionOpener([&data, &prompts, &context, &script, &run] {
    script.host().setStudent(run.student.name, run.student.password);
    runSession(data, prompts, context.platform, &script, context.replay.get());
  });
  // The preparation and the lambdas it holds use run's members and the locals above by reference;
  // they stay valid because run lives until the program ends.
  preparation.run();
}

}  // namespace quiz::ui
