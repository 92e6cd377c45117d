#include "common/ui/installed_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>

#include "common/paths.h"
#include "common/ui/qt_text.h"

static void initIconResource() { Q_INIT_RESOURCE(program_icon); }

namespace quiz::ui {

std::string sharedDataFolder() {
  const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(QUIZ_SHARE_FROM_BIN));
  if (!QFileInfo(folder).isDir()) return {};
  return paths::withTrailingSeparator(fromQpath(QDir::cleanPath(folder)));
}

std::string userDataFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  const QString folder = base + QStringLiteral("/" QUIZ_PROJECT_NAME);
  if (!QDir().mkpath(folder)) return {};
  return paths::withTrailingSeparator(fromQpath(folder));
}

std::string desktopEntryName(const std::string& programName) {
  const std::string id = QUIZ_APP_ID;
  return programName == QUIZ_PROJECT_NAME ? id : id + ".launcher";
}

namespace {

// The program's icon in the sizes a window manager draws in title bars and window lists (the
// larger ones are the desktop's, from the installed icon theme). The pictures are decoded when
// the icon is first drawn or asked for a size, not at every start: a run without a window
// manager (offscreen, replays) never asks.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (icon_.isNull()) {
      initIconResource();
      for (int size : {16, 24, 32, 48, 64})
        icon_.addFile(QStringLiteral(":/icon/" QUIZ_PROJECT_NAME "-%1.png").arg(size), QSize(size, size));
    }
    return icon_;
  }

  QIcon icon_;
};

}  // namespace

void setProgramIcon() { QGuiApplication::setWindowIcon(QIcon(new ProgramIconEngine)); }

}  // namespace quiz::ui
