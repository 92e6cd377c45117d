/*
 * Loads each named module at most once, behind a mutex, and keeps the outcome, success or error,
 * in a static map keyed by name, so a failed load is never retried and later calls only resolve
 * symbols. The folders are tried in order, and the first file that loads wins.
 */
#include "common/ui/optional_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>
#include <memory>
#include <mutex>

namespace quiz::ui {

namespace {

QStringList moduleFolders() {
  const QString binary = QCoreApplication::applicationDirPath();
  QStringList folders{QDir::cleanPath(QDir(binary).absoluteFilePath(QStringLiteral(QUIZ_MODULES_FROM_BIN))), binary};
  // Only a binary of the build tree itself may take modules from it; an installed one never does.
  const QString buildTree = QDir::cleanPath(QStringLiteral(QUIZ_BUILD_DIR));
  // The trailing slash keeps a sibling folder from matching: with a build directory /x/build, a
  // binary in /x/build2/bin does not start with "/x/build/".
  if (QDir::cleanPath(binary).startsWith(buildTree + '/')) folders << QStringLiteral(QUIZ_BUILD_MODULE_DIR);
  return folders;
}

struct Loaded {
  std::unique_ptr<QLibrary> library;  // never unloaded: the module's objects live as long as the program
  std::string error;
};

}  // namespace

void* moduleEntry(const std::string& name, const char* entry, std::string* error) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> modules;
  const std::lock_guard<std::mutex> lock(mutex);
  auto [it, fresh] = modules.try_emplace(name);
  Loaded& m = it->second;
  if (fresh) {
    const QString file = QStringLiteral("lib%1.so").arg(QString::fromStdString(name));
    for (const QString& folder : moduleFolders()) {
      const QString path = QDir(folder).filePath(file);
      if (!QFileInfo(path).isFile()) continue;
      auto library = std::make_unique<QLibrary>(path);
      if (library->load()) {
        m.library = std::move(library);
        break;
      }
      // A file that exists but fails to load records its error and the search goes on; a later
      // failure overwrites that error, and a later success leaves it unused.
      m.error = library->errorString().toStdString();
    }
    if (!m.library && m.error.empty()) m.error = "the module " + file.toStdString() + " was not found";
  }
  if (!m.library) {
    if (error) *error = m.error;
    return nullptr;
  }
  // A module that loaded but lacks the entry gives null with QLibrary's error text, while the
  // module stays loaded for its other entries.
  void* address = reinterpret_cast<void*>(m.library->resolve(entry));
  if (!address && error) *error = m.library->errorString().toStdString();
  return address;
}

}  // namespace quiz::ui
