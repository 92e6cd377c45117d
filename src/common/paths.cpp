#include "common/paths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/cp1252.h"
#include "common/io_faults.h"
#include "common/vbtext.h"

namespace fs = std::filesystem;

namespace quiz::paths {

bool isAbsolute(std::string_view dataPath) {
  return dataPath.find(":\\") != std::string_view::npos || dataPath.find(":/") != std::string_view::npos ||
         (!dataPath.empty() && (dataPath[0] == '\\' || dataPath[0] == '/'));
}

std::string toNative(std::string_view dataPath) {
  std::string p = cp1252::toUtf8(dataPath);
  for (char& c : p)
    if (c == '\\') c = kSeparator;
  // "c:/dir" -> "/dir": drive letters have no meaning here.
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z')))
    p.erase(0, 2);
  // Doubled separators (network-style paths) are one separator here.
  std::string out;
  out.reserve(p.size());
  for (char c : p)
    if (!(c == kSeparator && !out.empty() && out.back() == kSeparator)) out += c;
  return out;
}

std::string toData(std::string_view nativePath) {
  std::string p = cp1252::fromUtf8(nativePath);
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

std::string resolveExisting(std::string_view nativePath) {
  std::error_code ec;
  const std::string path(nativePath);
  if (path.empty() || fs::exists(path, ec)) return path;
  const bool absolute = path[0] == kSeparator;
  std::string current = absolute ? "/" : "";
  size_t pos = absolute ? 1 : 0;
  bool missing = false;
  while (pos <= path.size()) {
    size_t next = path.find(kSeparator, pos);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(pos, next - pos);
    const bool trailing = next < path.size();
    if (!part.empty()) {
      std::string candidate = current + part;
      if (!missing && !fs::exists(candidate, ec)) {
        const std::string dir = current.empty() ? "." : current;
        const std::string wanted = vb::lcase(cp1252::fromUtf8(part));
        std::string found;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
          const std::string name = it->path().filename().string();
          if (vb::lcase(cp1252::fromUtf8(name)) == wanted) { found = name; break; }
        }
        if (found.empty()) missing = true;
        else candidate = current + found;
      }
      current = candidate;
    }
    if (trailing) current += kSeparator;
    pos = next + 1;
  }
  return current;
}

std::string resolveIn(std::string_view folder, std::string_view dataPath) {
  std::string native = toNative(dataPath);
  if (!isAbsolute(dataPath)) {
    while (!native.empty() && native[0] == kSeparator) native.erase(0, 1);
    native = withTrailingSeparator(folder) + native;
  }
  return resolveExisting(native);
}

std::string withTrailingSeparator(std::string_view folder) {
  std::string f(folder);
  while (f.size() > 1 && f.back() == kSeparator) f.pop_back();
  if (f.empty() || f.back() != kSeparator) f += kSeparator;
  return f;
}

bool exists(const std::string& nativePath) {
  std::error_code ec;
  return fs::exists(nativePath, ec);
}

bool isDirectory(const std::string& nativePath) {
  std::error_code ec;
  return fs::is_directory(nativePath, ec);
}

bool removeFile(const std::string& nativePath) {
  if (!io::proceed(io::Op::Remove)) return false;
  std::error_code ec;
  fs::remove(nativePath, ec);
  if (ec) errno = ec.value();
  return !ec;
}

bool isRegularFile(const std::string& nativePath) {
  std::error_code ec;
  return fs::is_regular_file(nativePath, ec);
}

bool isRegularFileWithin(const std::string& nativePath, unsigned long long maxBytes) {
  std::error_code ec;
  if (!fs::is_regular_file(nativePath, ec)) return false;
  const auto size = fs::file_size(nativePath, ec);
  return !ec && size <= maxBytes;
}

namespace {

// Keeps errno across clean-up work after a failure, so the caller can tell why it failed.
class KeepErrno {
 public:
  KeepErrno() : saved_(errno) {}
  ~KeepErrno() { errno = saved_; }
  KeepErrno(const KeepErrno&) = delete;
  KeepErrno& operator=(const KeepErrno&) = delete;

 private:
  int saved_;
};

bool writeAll(int fd, const char* data, size_t size) {
  if (!io::proceed(io::Op::Write)) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t w = ::write(fd, data + done, size - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

// Makes a rename in the folder durable. Failures change nothing that is already on the disk.
void syncFolder(const fs::path& dir) {
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

fs::path folderOf(const std::string& path) {
  const fs::path p(path);
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

constexpr std::string_view kTemporaryMark = ".tmp";

// The temporary name of an atomic replace: ".NAME.tmp<pid>-<n>".
std::string temporaryName(const fs::path& target, int attempt) {
  return "." + target.filename().string() + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
         std::to_string(attempt);
}

// The process id in a temporary name, or 0 when the name is not one.
pid_t temporaryOwner(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark < 2) return 0;
  const size_t dash = name.find('-', mark);
  const auto digits = [&](size_t from, size_t to) {
    if (from >= to || to - from > 9) return false;
    for (size_t i = from; i < to; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    return true;
  };
  const size_t pidStart = mark + kTemporaryMark.size();
  if (dash == std::string::npos || !digits(pidStart, dash) || !digits(dash + 1, name.size())) return 0;
  return static_cast<pid_t>(std::stol(name.substr(pidStart, dash - pidStart)));
}

// Runs fill on a new temporary file beside target, then flushes it and renames it over target.
// The temporary file is locked while it exists, so a sweep of another machine on a shared folder
// (where process ids say nothing) leaves it alone.
template <typename Fill>
bool replaceAtomically(const std::string& target, Fill fill) {
  const fs::path t(target);
  const fs::path dir = folderOf(target);
  std::string temp;
  int fd = -1;
  if (!io::proceed(io::Op::Open)) return false;
  for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
    temp = (dir / temporaryName(t, attempt)).string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) ::unlink(temp.c_str());  // left by a killed run
  }
  if (fd < 0) return false;
  ::flock(fd, LOCK_EX | LOCK_NB);
  bool ok = fill(fd);
  if (ok && !io::proceed(io::Op::Sync)) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (ok && !io::proceed(io::Op::Rename)) ok = false;
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    const KeepErrno keep;
    ::unlink(temp.c_str());
    ::close(fd);
    return false;
  }
  ::close(fd);  // the data is on the disk and in place; only the lock goes with it
  syncFolder(dir);
  return true;
}

// Reads a regular file: all of it when it holds at most maxBytes, else false or (cut) its first
// maxBytes.
bool readRegular(const std::string& nativePath, std::string& out, size_t maxBytes, bool cut) {
  if (!io::proceed(io::Op::Open)) return false;
  // Not blocking: opening a pipe would otherwise wait for a writer.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct Close {
    int fd;
    ~Close() {
      const KeepErrno keep;
      ::close(fd);
    }
  } close{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  // The length may change while the file is read: reading stops one byte past the bound.
  const size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
  std::string data;
  data.resize(std::min<size_t>(static_cast<size_t>(std::max<off_t>(st.st_size, 0)), limit));
  size_t done = 0;
  while (done < limit) {
    if (done == data.size()) data.resize(std::min(limit, std::max<size_t>(data.size() * 2, 1 << 16)));
    if (!io::proceed(io::Op::Read)) return false;
    const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  data.resize(std::min(done, limit));
  if (data.size() > maxBytes) {
    if (!cut) {
      errno = EFBIG;
      return false;
    }
    data.resize(maxBytes);
  }
  out = std::move(data);
  return true;
}

}  // namespace

bool writeFileAtomic(const std::string& target, std::string_view data) {
  return replaceAtomically(target, [&](int fd) { return writeAll(fd, data.data(), data.size()); });
}

bool readFile(const std::string& nativePath, std::string& out, size_t maxBytes) {
  return readRegular(nativePath, out, maxBytes, false);
}

bool readFileStart(const std::string& nativePath, std::string& out, size_t maxBytes) {
  return readRegular(nativePath, out, maxBytes, true);
}

bool copyFileAtomic(const std::string& source, const std::string& target) {
  if (!io::proceed(io::Op::Open)) return false;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const bool ok = replaceAtomically(target, [&](int fd) {
    std::vector<char> buffer(1 << 20);
    while (true) {
      if (!io::proceed(io::Op::Read)) return false;
      const ssize_t r = ::read(in, buffer.data(), buffer.size());
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) return true;
      if (!writeAll(fd, buffer.data(), static_cast<size_t>(r))) return false;
    }
  });
  const KeepErrno keep;
  ::close(in);
  return ok;
}

bool copyFileFresh(const std::string& source, const std::string& target) {
  if (!io::proceed(io::Op::Open)) return false;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    const KeepErrno keep;
    ::close(in);
    return false;
  }
  // The kernel copies (or shares) the blocks itself where it can; plain reads and writes otherwise.
  bool ok = io::proceed(io::Op::Write);
  bool inKernel = true;
  while (ok && inKernel) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
    if (n == 0) break;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) inKernel = false;
    else ok = false;
  }
  if (ok && !inKernel) {
    std::vector<char> buffer(1 << 20);
    while (ok) {
      if (!io::proceed(io::Op::Read)) ok = false;
      const ssize_t r = ok ? ::read(in, buffer.data(), buffer.size()) : -1;
      if (r < 0 && ok && errno == EINTR) continue;
      if (r <= 0) {
        ok = ok && r == 0;
        break;
      }
      ok = writeAll(out, buffer.data(), static_cast<size_t>(r));
    }
  }
  if (::close(out) != 0) ok = false;
  const KeepErrno keep;
  ::close(in);
  if (!ok) ::unlink(target.c_str());
  return ok;
}

bool renameReplacing(const std::string& source, const std::string& target) {
  if (!io::proceed(io::Op::Rename)) return false;
  if (std::rename(source.c_str(), target.c_str()) != 0) return false;
  syncFolder(folderOf(target));
  return true;
}

bool renameNotReplacing(const std::string& source, const std::string& target) {
  if (!io::proceed(io::Op::Rename)) return false;
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    syncFolder(folderOf(target));
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;  // else the file system cannot say; look first
#endif
  if (exists(target)) {
    errno = EEXIST;
    return false;
  }
  if (std::rename(source.c_str(), target.c_str()) != 0) return false;
  syncFolder(folderOf(target));
  return true;
}

int sweepStaleTemporaries(const std::string& nativeFolder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(nativeFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t owner = temporaryOwner(name);
    if (owner <= 0) continue;
    // A process of that id still runs here (or may: it is another user's): its file may be in use.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    const std::string path = it->path().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Held by a writer of another machine, or no file of ours at all: left alone.
    const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (stale && io::proceed(io::Op::Remove) && ::unlink(path.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

std::string currentDirectory() {
  std::error_code ec;
  const auto p = fs::current_path(ec);
  return ec ? std::string(".") : p.string();
}

}  // namespace quiz::paths
