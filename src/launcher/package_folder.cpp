/*
 * Chooses the folder the launcher works in and, when needed, copies the installed package to the
 * student's own folder. The copy is made recursively by copyInto into a hidden temporary folder
 * beside the target and then renamed into place without replacing anything. fail formats every
 * error message.
 */
#include "launcher/package_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "common/paths.h"
#include "launcher/package_files.h"

namespace quiz::launcher {

namespace fs = std::filesystem;

namespace {

// Always returns false so callers can return it directly; a code of 0 leaves out the system's
// reason.
bool fail(std::string* error, const std::string& what, const std::string& path, int code) {
  if (error) *error = what + " " + path + (code != 0 ? " (" + std::string(std::strerror(code)) + ")" : "");
  return false;
}

bool copyInto(const fs::path& source, const fs::path& target, std::string* error) {
  std::error_code ec;
  // create_directory reports false for a folder that already exists, so every folder of the copy
  // must be new.
  if (!fs::create_directory(target, ec)) return fail(error, "cannot make the folder", target.string(), ec.value());
  // Iteration errors stop the loop and are reported after it; symlink_status keeps links from
  // being followed, and entries that are neither folders nor regular files are skipped.
  for (fs::directory_iterator it(source, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    const fs::path to = target / it->path().filename();
    if (fs::is_directory(status)) {
      if (!copyInto(it->path(), to, error)) return false;
    } else if (fs::is_regular_file(status)) {
      if (!paths::copyFileAtomic(it->path().string(), to.string()))
        return fail(error, "cannot copy " + it->path().string() + " to", to.string(), errno);
    }
  }
  if (ec) return fail(error, "cannot read the folder", source.string(), ec.value());
  return true;
}

}  // namespace

bool holdsPackage(const std::string& folder) {
  const std::string list = paths::resolveExisting(paths::withTrailingSeparator(folder) + kTestListFile);
  return paths::isRegularFile(list);
}

bool copyFolderTree(const std::string& source, const std::string& target, std::string* error) {
  fs::path to(target);
  // "/a/tests/" has no filename part, so it becomes "/a/tests" before the checks and the naming.
  if (!to.has_filename()) to = to.parent_path();
  if (paths::exists(to.string())) return fail(error, "the folder is there already:", to.string(), 0);
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  // For target /a/tests under process 1234 this gives /a/.tests.partial1234; a leftover folder of
  // that name is removed first.
  const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".partial" + std::to_string(getpid()));
  fs::remove_all(partial, ec);
  if (!copyInto(source, partial, error) || !paths::renameNotReplacing(partial.string(), to.string())) {
    // errno is saved before remove_all can change it. A message already set by copyInto is kept,
    // and otherwise the failed rename is reported.
    const int code = errno;
    const bool reported = error && !error->empty();
    fs::remove_all(partial, ec);
    return reported ? false : fail(error, "cannot put the copy in place at", to.string(), code);
  }
  return true;
}

PackageChoice choosePackageFolder(const std::string& current, const std::string& installed,
                                  const std::string& userCopy) {
  PackageChoice choice{paths::withTrailingSeparator(current), {}};
  if (holdsPackage(current) || installed.empty() || !holdsPackage(installed)) return choice;
  // A copy already in place is reused; when copying fails, the choice stays CURRENT and carries
  // the reason.
  if (!holdsPackage(userCopy) && !copyFolderTree(installed, userCopy, &choice.error)) return choice;
  choice.folder = paths::withTrailingSeparator(userCopy);
  return choice;
}

std::string packageCopyFailedMessage(const std::string& userCopy, const std::string& reason) {
  return "Your own copy of the installed tests could not be made in " + paths::toData(userCopy) + ":\r\n" +
         paths::toData(reason);
}

}  // namespace quiz::launcher
