/*
 * Carries out the platform services through Qt and the process. A sound plays through a sound
 * output made at the first sound. A program starts from an argument list, either detached or
 * waited on while events keep flowing. A document or address opens through the desktop. The
 * program end is recorded on the runner set by setRunner, the same runner that decides whether
 * sounds play at all.
 */
#include "common/ui/qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "common/paths.h"
#include "common/ui/optional_module.h"
#include "common/ui/qt_text.h"
#include "common/ui/sound_output.h"
#include "common/units.h"

namespace quiz::ui {

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

void QtPlatform::playSound(const std::string& nativePath) {
  // A run worked by actions has no display and no sound.
  if (!runner_->realTime()) return;
  // The path has to pass the media size check before any audio module is touched.
  if (!paths::isRegularFileWithin(nativePath, paths::kMaxMediaFileBytes)) return;
  // No audio device, or no sound module: silent. A module that cannot be loaded is said once.
  if (!audioChecked_) {
    // This is set before the attempt, so a module that fails to load is tried and reported only
    // once; later sounds find sound_ empty and stay silent.
    audioChecked_ = true;
    std::string error;
    if (auto make = reinterpret_cast<MakeSoundOutput>(moduleEntry(kSoundModule, kMakeSoundOutput, &error)))
      sound_.reset(make());
    else
      std::cerr << "no sound: " << error << std::endl;
  }
  if (sound_) sound_->play(qpath(nativePath));
}

bool QtPlatform::startProgram(const std::string& commandLine, bool wait) {
  // Split into program and arguments; never through a shell.
  QStringList parts = QProcess::splitCommand(qs(commandLine));
  if (parts.isEmpty()) return false;
  const QString program = parts.takeFirst();
  if (!wait) return QProcess::startDetached(program, parts);
  QProcess process;
  process.start(program, parts);
  if (!process.waitForStarted()) return false;
  // Waiting in 50 ms slices with events processed keeps the windows responsive; the result is true
  // once the program started, whatever its exit code.
  while (process.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    process.waitForFinished(50);
  }
  return true;
}

bool QtPlatform::openDocument(const std::string& pathOrAddress) {
  const QString target = qs(pathOrAddress);
  // A target containing "://" is taken as an address, and anything else as a local file path.
  const QUrl url = target.contains("://") ? QUrl(target) : QUrl::fromLocalFile(target);
  return QDesktopServices::openUrl(url);
}

void QtPlatform::yield() { QCoreApplication::processEvents(); }

ScreenSize QtPlatform::screenSize() {
  ScreenSize s;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    s.widthTwips = units::pixelsToTwips(screen->geometry().width());
    s.heightTwips = units::pixelsToTwips(screen->geometry().height());
  }
  return s;
}

void QtPlatform::endProgram(int code) {
  // A handler that throws stops here, before the record and the exit.
  if (endHandler_) endHandler_(code);
  runner_->record("exit", {std::to_string(code)});
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // _Exit skips destructors and atexit handlers, hence the manual flushes above.
  std::_Exit(code);
}

}  // namespace quiz::ui
