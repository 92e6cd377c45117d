/*
 * POSIX form of SharedFile: each object owns one descriptor, opened read-write, which can be moved
 * but not copied. The descriptor is closed on destruction, which also drops every lock taken
 * through it. Locks are non-blocking fcntl record locks built by range(), tried again every step
 * until LockWait's limit. readAt and writeAt use pread and pwrite at absolute offsets, so no file
 * position is shared or needs a seek first. Open, read, write and truncate each first ask
 * io::proceed and fail when it refuses.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "common/io_faults.h"
#include "common/shared_file.h"

namespace quiz {

namespace {

// Open file description locks belong to the open file; where the system lacks them the
// process-owned form is the fallback (two opens in one process then share their locks).
#ifdef F_OFD_SETLK
constexpr int kSetLock = F_OFD_SETLK;
#else
constexpr int kSetLock = F_SETLK;
#endif

struct flock range(short type, std::uint64_t offset, std::uint64_t length) {
  struct flock f {};
  f.l_type = type;
  f.l_whence = SEEK_SET;
  f.l_start = static_cast<off_t>(offset);
  f.l_len = static_cast<off_t>(length);
  f.l_pid = 0;  // must be 0 for open file description locks
  return f;
}

}  // namespace

std::optional<SharedFile> SharedFile::open(const std::string& nativePath, bool create) {
  if (!io::proceed(io::Op::Open)) return std::nullopt;
  const int handle = ::open(nativePath.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
  if (handle < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(handle);
    // A directory or other non-regular file is reported as EISDIR. Callers that test for ENOENT
    // then treat it as a failure, not as a missing file.
    errno = EISDIR;
    return std::nullopt;
  }
  return SharedFile(handle);
}

// The moved-from object keeps handle -1, so its destructor closes nothing.
SharedFile::SharedFile(SharedFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

SharedFile::~SharedFile() {
  if (handle_ >= 0) ::close(handle_);
}

SharedFile::Lock SharedFile::lock(std::uint64_t offset, std::uint64_t length, bool exclusive, const LockWait& wait) {
  struct flock f = range(exclusive ? F_WRLCK : F_RDLCK, offset, length);
  const auto deadline = std::chrono::steady_clock::now() + wait.limit;
  while (true) {
    if (::fcntl(handle_, kSetLock, &f) == 0) return Lock::Held;
    // A file system that keeps no locks (some network shares) is used as it is, unguarded,
    // rather than not at all.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return Lock::Held;
    // EAGAIN and EACCES mean another holder has a conflicting lock, and EINTR means an interrupted
    // call. These are tried again; any other error fails at once.
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return Lock::Failed;
    // The deadline is checked only after a failed try, so a zero limit still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) return Lock::Busy;
    std::this_thread::sleep_for(wait.step);
  }
}

void SharedFile::unlock(std::uint64_t offset, std::uint64_t length) {
  struct flock f = range(F_UNLCK, offset, length);
  ::fcntl(handle_, kSetLock, &f);
}

std::optional<std::uint64_t> SharedFile::size() const {
  struct stat st {};
  if (::fstat(handle_, &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool SharedFile::readAt(std::uint64_t offset, std::string& out) const {
  if (!io::proceed(io::Op::Read)) return false;
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::pread(handle_, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A zero return is end of file. out is then cut to what was read, so a read wholly past the
    // end gives an empty out and true.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

bool SharedFile::writeAt(std::uint64_t offset, std::string_view data) const {
  if (!io::proceed(io::Op::Write)) return false;
  size_t put = 0;
  while (put < data.size()) {
    const ssize_t n = ::pwrite(handle_, data.data() + put, data.size() - put, static_cast<off_t>(offset + put));
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte pwrite would make no progress, so it counts as failure instead of looping
    // forever.
    if (n <= 0) return false;
    put += static_cast<size_t>(n);
  }
  return true;
}

bool SharedFile::truncate(std::uint64_t length) const {
  if (!io::proceed(io::Op::Write)) return false;
  return ::ftruncate(handle_, static_cast<off_t>(length)) == 0;
}

}  // namespace quiz
