#include "common/ui/qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "common/paths.h"
#include "common/ui/qt_text.h"
#include "common/units.h"

namespace quiz::ui {

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

void QtPlatform::playSound(const std::string& nativePath) {
  // A run worked by actions has no display and no sound.
  if (!runner_->realTime()) return;
  if (!paths::isRegularFileWithin(nativePath, paths::kMaxMediaFileBytes)) return;
  // No audio device: silent, and nothing to report. The sound system's own complaints about a
  // missing sound server are held back while it is asked.
  if (!audioChecked_) {
    audioChecked_ = true;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    hasAudio_ = !QMediaDevices::audioOutputs().isEmpty();
    if (hasAudio_) sound_ = std::make_unique<QSoundEffect>();
    qInstallMessageHandler(previous);
  }
  if (!hasAudio_) return;
  // A sound already playing is not interrupted; the new one is dropped.
  if (sound_->isPlaying()) return;
  sound_->setSource(QUrl::fromLocalFile(qpath(nativePath)));
  sound_->play();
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
  while (process.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    process.waitForFinished(50);
  }
  return true;
}

bool QtPlatform::openDocument(const std::string& pathOrAddress) {
  const QString target = qs(pathOrAddress);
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
  if (endHandler_) endHandler_(code);
  runner_->record("exit", {std::to_string(code)});
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace quiz::ui
