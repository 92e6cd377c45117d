#include "common/ui/installed_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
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

void setProgramIcon() {
  initIconResource();
  QIcon icon;
  // The sizes a window manager draws in title bars and window lists; the larger ones are the
  // desktop's, from the installed icon theme. Each size is decoded here, at every start.
  for (int size : {16, 24, 32, 48, 64})
    icon.addFile(QStringLiteral(":/icon/" QUIZ_PROJECT_NAME "-%1.png").arg(size), QSize(size, size));
  QGuiApplication::setWindowIcon(icon);
}

}  // namespace quiz::ui
