#pragma once
// A file that several programs change at once (the class's student file on a shared folder), with
// byte-range locks. A lock belongs to the open file, not to the process: two opens of one file
// in one process exclude each other like two programs do. A lock is waited for a bounded time
// and then given up, so that a program can ask its user to try again instead of hanging.
//
// This is the platform's part: the POSIX form (open file description locks) is in
// shared_file_posix.cpp; another platform supplies the same class with its own byte-range locks.
// Every open, read and write is reported to the fault seam (common/io_faults.h).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

// How long a lock is waited for, and how often it is tried meanwhile.
struct LockWait {
  std::chrono::milliseconds limit{3000};
  std::chrono::milliseconds step{5};
};

class SharedFile {
 public:
  // Opens the file for reading and writing; with create a missing file is made empty. nullopt
  // (errno set) when it cannot be opened or is no regular file.
  static std::optional<SharedFile> open(const std::string& nativePath, bool create);

  SharedFile(SharedFile&& other) noexcept;
  SharedFile& operator=(SharedFile&& other) noexcept;
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;
  ~SharedFile();

  enum class Lock { Held, Busy, Failed };
  // Locks length bytes from offset, exclusively or shared with other readers; length 0 locks
  // from offset to any end the file may grow to. Busy when another holder kept it for the whole
  // wait. A lock ends with unlock or when the file is closed. On a file system that keeps no
  // locks at all every lock is Held at once.
  Lock lock(std::uint64_t offset, std::uint64_t length, bool exclusive, const LockWait& wait);
  void unlock(std::uint64_t offset, std::uint64_t length);

  std::optional<std::uint64_t> size() const;
  // Reads up to out.size() bytes at offset into out and cuts out to what was there; false on an
  // error.
  bool readAt(std::uint64_t offset, std::string& out) const;
  // Writes all of data at offset; false on an error.
  bool writeAt(std::uint64_t offset, std::string_view data) const;
  bool truncate(std::uint64_t length) const;

 private:
  explicit SharedFile(int handle) : handle_(handle) {}
  int handle_ = -1;
};

}  // namespace quiz
