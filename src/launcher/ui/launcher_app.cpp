/*
 * Works out the launcher's package folder and builds the launcher around it: the model, the Frm2
 * window, the program starter and, in a replay, the LauncherReplay that drives the window. The
 * current directory is used when it holds a package. Otherwise the student's copy of the installed
 * package is chosen and becomes the current directory. The starter, the dialog settings and the
 * replay are all tied to the window before it starts and is shown. The replay's actions begin only
 * once the event loop turns.
 */
#include "launcher/ui/launcher_app.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/installed_folders.h"
#include "common/ui/qt_text.h"
#include "common/ui/replay_driver.h"
#include "launcher/ui/frm2.h"
#include "launcher/ui/launcher_replay.h"
#include "launcher/ui/program_starter.h"
#include "launcher/package_folder.h"

namespace quiz::ui {

namespace {

// The program's records; they live until the program ends.
struct LauncherState {
  QtProgramStarter starter;
  std::unique_ptr<launcher::Launcher> model;
  std::unique_ptr<Frm2> window;
  std::unique_ptr<LauncherReplay> replay;
};

// A function-local static, so the model, window, starter and replay outlive runLauncher's return;
// the lambdas below capture it by reference and still run later from the event loop.
LauncherState& state() {
  static LauncherState s;
  return s;
}

// The package of tests installed with the programs, in the shared data folder; the student's copy
// has the same name in the user's data folder.
constexpr const char* kInstalledPackage = "demo";

std::string nowText() {
  const QLocale locale = QLocale::system();
  return fromQs(locale.toString(QDate::currentDate(), QLocale::ShortFormat) + ", " +
                locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

}  // namespace

void runLauncher(AppContext& context) {
  LauncherState& s = state();
  const bool replaying = context.replay != nullptr;
  std::string folder = paths::withTrailingSeparator(paths::currentDirectory());
  // Without a package here, the current directory stays as it is unless both data folders are
  // known.
  if (!launcher::holdsPackage(folder)) {
    // Not started in a package: the student's own copy of the installed one, if there is one.
    const std::string shared = sharedDataFolder();
    const std::string user = userDataFolder();
    if (!shared.empty() && !user.empty()) {
      const launcher::PackageChoice choice =
          launcher::choosePackageFolder(folder, shared + kInstalledPackage, user + kInstalledPackage);
      // A failed copy is only reported: choice.folder is still taken, whatever it names.
      if (!choice.error.empty())
        context.prompts.information(launcher::packageCopyFailedMessage(user + kInstalledPackage, choice.error),
                                    launcher::kStartErrorTitle);
      folder = choice.folder;
      // Later relative paths of the model resolve against the chosen folder.
      QDir::setCurrent(qpath(folder));
    }
  }
  const std::string prefix = launcher::brandingPrefix(context.options.commandLine);

  // In a replay nothing is opened; the target goes to the transcript as an "open" line and counts
  // as opened. Otherwise a target with a colon that does not start with '/' is taken as a URL (for
  // example "mailto:x"), and anything else as a local file (for example "/home/a.html").
  auto open = [&s, replaying](const std::string& target) {
    if (replaying && s.replay) {
      s.replay->record("open", {cp1252::fromUtf8(target)});
      return true;
    }
    const QString t = qpath(target);
    return QDesktopServices::openUrl(t.contains(':') && !t.startsWith('/') ? QUrl(t) : QUrl::fromLocalFile(t));
  };
  launcher::LauncherHost host{context.prompts, context.platform, s.starter, open, nowText,
                              fromQpath(QCoreApplication::applicationDirPath())};
  s.model = std::make_unique<launcher::Launcher>(folder, host);
  s.window = std::make_unique<Frm2>(*s.model, prefix);
  // The starter needs the window so it can block its input while a launched program runs.
  s.starter.setWindow(s.window.get());
  DialogSettings& dialogs = dialogSettings();
  dialogs.platform = &context.platform;
  dialogs.owner = s.window.get();
  Platform& platform = context.platform;
  // Closing the window ends the whole program with exit code 0.
  s.window->setOnClosed([&platform] { endProgram(platform, 0); });

  // The replay's relative child-actions files are resolved against the folder of the replay file
  // itself.
  if (replaying) {
    const std::string actionFolder = fromQpath(QFileInfo(qpath(context.options.replayFile)).absolutePath());
    s.replay = std::make_unique<LauncherReplay>(*context.replay, *s.window, s.starter, actionFolder);
    s.starter.setReplay(s.replay.get(), context.options.seed);
  }
  s.window->start();
  s.window->show();
  if (s.replay) {
    s.replay->record("window", {"frm2"});
    // With a zero delay the actions start only once the event loop runs, after the window is shown
    // and its "window" line is written.
    QTimer::singleShot(0, [&s] { s.replay->run(); });
  }
}

}  // namespace quiz::ui
