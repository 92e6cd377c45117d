#include "common/ui/app_runner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <iostream>
#include <vector>

#include "common/memory_prefault.h"
#include "common/random.h"
#include "common/ui/print_target.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/installed_folders.h"
#include "common/ui/window_stack.h"

namespace quiz::ui {

namespace {
// About the heap a program's first window needs (the test window with its first question, the
// launcher's list), mapped at once rather than page by page.
constexpr std::size_t kStartHeap = 3 << 20;
}  // namespace

int runProgram(int argc, char** argv, const std::string& programName, const std::string& arguments,
               const std::function<void(AppContext&)>& body) {
  memory::reserveHeap(kStartHeap);
  std::vector<std::string> args(argv + 1, argv + argc);
  AppContext context;
  context.options = parseProgramOptions(args);
  const std::string usage = "usage: " + programName + " [--replay ACTIONS] [--transcript FILE] [--seed N] [--print-to DIR]" +
                            (arguments.empty() ? "" : " " + arguments) + "\n       " + programName +
                            " --help | --version\n";
  if (context.options.help) {
    std::cout << usage;
    return 0;
  }
  if (context.options.version) {
    std::cout << programName << " " << QUIZ_VERSION_MAJOR << "." << QUIZ_VERSION_MINOR << "." << QUIZ_VERSION_PATCH << "\n";
    return 0;
  }
  if (!context.options.error.empty()) {
    std::cerr << programName << ": " << context.options.error << "\n" << usage;
    return 2;
  }
  // A replay needs no display.
  if (context.options.replay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QByteArray runtime = QDir::tempPath().toUtf8() + "/runtime-" + QByteArray::number(getuid());
    QDir().mkpath(QString::fromUtf8(runtime));
    QFile::setPermissions(QString::fromUtf8(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
  }

  QApplication app(argc, argv);
  // The kept prompt windows go before the application object does.
  struct PromptWindowsRelease {
    QtPrompts& prompts;
    ~PromptWindowsRelease() { prompts.windows().clear(); }
  } promptWindowsRelease{context.prompts};
  // The name is the window manager's class of the program's windows (StartupWMClass of its
  // desktop entry); the desktop file name ties the windows to the entry on Wayland too.
  QApplication::setApplicationName(QString::fromStdString(programName));
  QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntryName(programName)));
  setProgramIcon();
  QApplication::setQuitOnLastWindowClosed(false);
  installWindowDefaults();
  if (context.options.seed) Random::instance().seed(*context.options.seed);
  setPrintToFolder(context.options.printTo);

  if (context.options.replay()) {
    context.replay = std::make_unique<ReplayDriver>();
    ReplayDriver& replay = *context.replay;
    replay.setEnd([&context](int code) { context.platform.endProgram(code); });
    std::string error;
    if (!replay.start(context.options.replayFile, context.options.transcriptFile, &error)) {
      std::cerr << programName << ": " << error << "\n";
      return 2;
    }
    context.runner = &replay;
  }
  context.prompts.setRunner(*context.runner);
  context.platform.setRunner(*context.runner);
  dialogSettings().runner = context.runner;
  try {
    body(context);
    return QApplication::exec();
  } catch (const ProgramEnded& ended) {
    return ended.code;
  }
}

}  // namespace quiz::ui
