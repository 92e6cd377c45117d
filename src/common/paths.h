#pragma once
// Windows-style paths of test data and scripts, mapped to the running system.
// Data paths are Windows-1252 texts with '\'; native paths are the file system's (UTF-8, '/').
// A path is absolute when it contains ":\" or starts with a separator; otherwise it is relative to
// the test folder. On a case-sensitive file system every component that does not exist as written
// is looked up without regard to case, so "Test.dat", "test.dat" and "TEST.DAT" name one file.
#include <string>
#include <string_view>

namespace quiz::paths {

inline constexpr char kSeparator = '/';

bool isAbsolute(std::string_view dataPath);

// A data path as a native path: separators turned, a drive prefix ("c:") dropped, bytes to UTF-8.
// No lookup on disk.
std::string toNative(std::string_view dataPath);

// A native path in the data form (Windows-1252, '\' separators).
std::string toData(std::string_view nativePath);

// The existing file or folder this native path names, matching each component without regard to
// case where the exact name does not exist. Components that match nothing are kept as written.
std::string resolveExisting(std::string_view nativePath);

// A data path from a test or script, made native and resolved: relative paths are taken inside
// the folder (a native folder ending with a separator).
std::string resolveIn(std::string_view folder, std::string_view dataPath);

// The folder with exactly one separator at its end.
std::string withTrailingSeparator(std::string_view folder);

// Native file operations used across the programs.
bool exists(const std::string& nativePath);
bool isDirectory(const std::string& nativePath);
bool removeFile(const std::string& nativePath);
// Copies source over target through a temporary file in the target's folder, flushed and renamed,
// so the target is always either the old file or the whole new one.
bool copyFileAtomic(const std::string& source, const std::string& target);
// Writes data to target the same way.
bool writeFileAtomic(const std::string& target, std::string_view data);
// The whole file, or false when it cannot be read.
bool readFile(const std::string& nativePath, std::string& out);
std::string currentDirectory();

}  // namespace quiz::paths
