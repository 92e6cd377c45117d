#include "assembly/file_reader.h"

#include <algorithm>
#include <cerrno>
#include <vector>
#include <fstream>

#include "common/io_faults.h"

#if __has_include(<unistd.h>) && __has_include(<fcntl.h>)
#include <fcntl.h>
#include <unistd.h>
#define QUIZ_HAVE_PREAD 1
#endif

#if defined(QUIZ_HAVE_PREAD) && defined(QUIZ_HAVE_LIBURING)
#include <liburing.h>
#endif

namespace quiz::assembly {

// With POSIX a descriptor read at positions; otherwise a stream that seeks.
struct FileReader::Handle {
#ifdef QUIZ_HAVE_PREAD
  int fd = -1;
  explicit Handle(const std::string& path) : fd(io::proceed(io::Op::Open) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1) {}
  ~Handle() {
    if (fd >= 0) ::close(fd);
  }
  bool isOpen() const { return fd >= 0; }
#else
  std::ifstream in;
  explicit Handle(const std::string& path) {
    in.rdbuf()->pubsetbuf(nullptr, 0);
    if (io::proceed(io::Op::Open)) in.open(path, std::ios::binary);
  }
  bool isOpen() const { return in.is_open(); }
#endif
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

#if defined(QUIZ_HAVE_PREAD) && defined(QUIZ_HAVE_LIBURING)
struct FileReader::Ring {
  // Pieces submitted together; more saves little and costs memory in the kernel.
  static constexpr unsigned kDepth = 256;
  struct Unusable {};
  io_uring ring{};
  bool ready = false;
  Ring() { ready = io_uring_queue_init(kDepth, &ring, 0) == 0; }
  explicit Ring(Unusable) {}
  ~Ring() {
    if (ready) io_uring_queue_exit(&ring);
  }
  Ring(const Ring&) = delete;
  Ring& operator=(const Ring&) = delete;
};
#else
struct FileReader::Ring {};
#endif

FileReader::FileReader(const std::string& path) : handle_(std::make_unique<Handle>(path)) {}

FileReader::~FileReader() = default;

bool FileReader::isOpen() const { return handle_->isOpen(); }

long long FileReader::readAt(unsigned long long offset, char* into, size_t n) {
#ifdef QUIZ_HAVE_PREAD
  size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(handle_->fd, into + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<long long>(done);
#else
  std::ifstream& in = handle_->in;
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(into, static_cast<std::streamsize>(n));
  if (in.bad()) return -1;
  return static_cast<long long>(in.gcount());
#endif
}

bool FileReader::readPieces(std::span<const ReadPiece> pieces) {
  // One piece read on its own: the rest of a short piece is read again, then zero-filled.
  const auto finishPiece = [this](const ReadPiece& piece, size_t have) {
    const long long more = have < piece.width ? readAt(piece.offset + have, piece.into + have, piece.width - have) : 0;
    if (more < 0) return false;
    std::fill(piece.into + have + static_cast<size_t>(more), piece.into + piece.width, '\0');
    return true;
  };
  size_t first = 0;
#if defined(QUIZ_HAVE_PREAD) && defined(QUIZ_HAVE_LIBURING)
  if (!ring_) ring_ = std::make_unique<Ring>();
  std::vector<char> done;
  while (ring_->ready && first < pieces.size()) {
    io_uring& ring = ring_->ring;
    const size_t group = std::min<size_t>(Ring::kDepth, pieces.size() - first);
    for (size_t k = 0; k < group; ++k) {
      const ReadPiece& piece = pieces[first + k];
      io_uring_sqe* sqe = io_uring_get_sqe(&ring);
      io_uring_prep_read(sqe, handle_->fd, piece.into, static_cast<unsigned>(piece.width), piece.offset);
      io_uring_sqe_set_data64(sqe, k);
    }
    done.assign(group, 0);
    bool ok = true;
    const int submitted = io_uring_submit(&ring);
    // Every submitted read is waited for, whatever else fails: the buffers are the caller's.
    for (int left = std::max(submitted, 0); left > 0;) {
      io_uring_cqe* cqe = nullptr;
      const int waited = io_uring_wait_cqe(&ring, &cqe);
      if (waited == -EINTR || waited == -EAGAIN) continue;
      if (waited < 0) return false;
      const auto k = static_cast<size_t>(io_uring_cqe_get_data64(cqe));
      // A refused or short read is finished by plain reads, which settle what it means.
      ok = ok && finishPiece(pieces[first + k], cqe->res < 0 ? 0 : static_cast<size_t>(cqe->res));
      done[k] = 1;
      io_uring_cqe_seen(&ring, cqe);
      --left;
    }
    if (submitted != static_cast<int>(group)) {
      // The ring did not take the whole group: it is given up, its unsent entries with it.
      ring_ = std::make_unique<Ring>(Ring::Unusable{});
      for (size_t k = 0; k < group; ++k)
        if (!done[k]) ok = ok && finishPiece(pieces[first + k], 0);
    }
    if (!ok) return false;
    first += group;
  }
#endif
  for (; first < pieces.size(); ++first)
    if (!finishPiece(pieces[first], 0)) return false;
  return true;
}

}  // namespace quiz::assembly
