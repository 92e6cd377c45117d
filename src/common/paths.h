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

// Native file operations used across the programs. Each reports its opens, reads, writes, syncs,
// renames and removals to the fault seam (common/io_faults.h). A failure leaves errno set.
bool exists(const std::string& nativePath);
bool isDirectory(const std::string& nativePath);
bool removeFile(const std::string& nativePath);
// Copies source over target through a temporary file in the target's folder, flushed and renamed,
// so the target is always either the old file or the whole new one.
bool copyFileAtomic(const std::string& source, const std::string& target);
// Copies source to target, a name that must not exist yet (false with errno EEXIST then), without
// flushing it to the disk: for working copies that are made afresh when lost, where a flush of a
// large bank would cost more than the copy. A copy that fails part way is removed.
bool copyFileFresh(const std::string& source, const std::string& target);
// Writes data to target the same way.
bool writeFileAtomic(const std::string& target, std::string_view data);
// Renames source to target in one step, replacing target, and syncs the folder: target is always
// either what it was or the whole of source.
bool renameReplacing(const std::string& source, const std::string& target);
// The same, but never over an existing target (false with errno EEXIST then).
bool renameNotReplacing(const std::string& source, const std::string& target);

// Temporary files that the atomic replaces above leave behind when their process is killed: in
// the folder, the names ".NAME.tmp<pid>-<n>" whose process is no longer running here and which no
// process holds open for writing. Removes them and returns how many it removed.
int sweepStaleTemporaries(const std::string& nativeFolder);

// Every whole-file read of an outside file is bounded by what the file's format can hold; texts
// that no format limits further (documents, pages, text files a test names) by this.
inline constexpr size_t kMaxTextFileBytes = size_t{16} << 20;
// The whole of a regular file (or a link to one) of at most maxBytes bytes. false when it is
// missing, is no regular file (a folder, a device, a pipe), is larger or cannot be read.
bool readFile(const std::string& nativePath, std::string& out, size_t maxBytes);
// At most the first maxBytes bytes of a regular file: a larger file is cut there; otherwise as
// readFile.
bool readFileStart(const std::string& nativePath, std::string& out, size_t maxBytes);
// A regular file (or a link to one).
bool isRegularFile(const std::string& nativePath);
// A regular file of at most maxBytes: what a reader that takes a path (pictures, sounds) may be
// handed.
bool isRegularFileWithin(const std::string& nativePath, unsigned long long maxBytes);
// Pictures and sounds a test names: no format limits them, so this does.
inline constexpr unsigned long long kMaxMediaFileBytes = 64ull << 20;
std::string currentDirectory();

}  // namespace quiz::paths
