#pragma once
// Which folder the launcher works on. Started in a package folder (one that holds a test list),
// it works there. Started anywhere else (from the desktop menu, say) on a system where the
// programs are installed with a package of tests, it works on the student's own copy of that
// package in the user's data folder, made the first time: a sitting writes into its package, and
// the installed one is read-only.
#include <string>

namespace quiz::launcher {

// The folder holds a test list (xlptest.dat, any case).
bool holdsPackage(const std::string& folder);

struct PackageChoice {
  std::string folder;  // the launcher folder, ending with a separator
  std::string error;   // why the student's copy could not be made ("" when fine)
};

// The launcher folder for a start in CURRENT: CURRENT when it holds a package or no installed
// package exists (INSTALLED ""), else USER_COPY, copied from INSTALLED when it holds no package
// yet. When the copy fails, CURRENT with the reason.
PackageChoice choosePackageFolder(const std::string& current, const std::string& installed,
                                  const std::string& userCopy);

// Copies a folder tree (files and sub-folders; links and other entries are left out) to TARGET,
// which must not exist: the copy is made in a temporary folder beside it and renamed into place
// at the end, so TARGET is either missing or whole.
bool copyFolderTree(const std::string& source, const std::string& target, std::string* error = nullptr);

// The message of a copy that could not be made.
std::string packageCopyFailedMessage(const std::string& userCopy, const std::string& reason);

}  // namespace quiz::launcher
