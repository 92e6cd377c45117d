#include "assembly/bank_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "common/record_file.h"

#if __has_include(<unistd.h>) && __has_include(<fcntl.h>)
#include <fcntl.h>
#include <unistd.h>
#define QUIZ_HAVE_PREAD 1
#endif

namespace quiz::assembly {

namespace {

// The bulk scan reads about 1 MB at a time; so does the buffered write.
constexpr size_t kChunkBytes = size_t{1} << 20;

// A file read at positions. With POSIX one call per read; otherwise a stream that seeks.
class PositionalFile {
 public:
  explicit PositionalFile(const std::string& path) {
#ifdef QUIZ_HAVE_PREAD
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#else
    in_.rdbuf()->pubsetbuf(nullptr, 0);
    in_.open(path, std::ios::binary);
#endif
  }
  ~PositionalFile() {
#ifdef QUIZ_HAVE_PREAD
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  PositionalFile(const PositionalFile&) = delete;
  PositionalFile& operator=(const PositionalFile&) = delete;

  bool isOpen() const {
#ifdef QUIZ_HAVE_PREAD
    return fd_ >= 0;
#else
    return in_.is_open();
#endif
  }

  // Reads up to n bytes at offset; the number read, or -1 on an error.
  long long readAt(unsigned long long offset, char* into, size_t n) {
#ifdef QUIZ_HAVE_PREAD
    size_t done = 0;
    while (done < n) {
      const ssize_t got = ::pread(fd_, into + done, n - done, static_cast<off_t>(offset + done));
      if (got < 0) return -1;
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
#else
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(into, static_cast<std::streamsize>(n));
    if (in_.bad()) return -1;
    return static_cast<long long>(in_.gcount());
#endif
  }

 private:
#ifdef QUIZ_HAVE_PREAD
  int fd_ = -1;
#else
  std::ifstream in_;
#endif
};

ScanResult scanWhole(const std::string& path, size_t recordLength, size_t count,
                     const std::function<void(uint32_t, std::string_view)>& each) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ScanResult::Unreadable;
  const size_t perChunk = std::max<size_t>(1, std::min(kChunkBytes / recordLength, count));
  // Not zero-filled: every byte handed on is read first (or filled below).
  const std::unique_ptr<char[]> buffer(new char[recordLength * perChunk]);
  size_t done = 0;
  while (done < count) {
    const size_t records = std::min(perChunk, count - done);
    const size_t wanted = records * recordLength;
    in.read(buffer.get(), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<size_t>(in.gcount());
    if (got < wanted) {
      // Only the last record may be short (rounded up by the count); the rest reads as zeros.
      if (done + records != count || got + recordLength <= wanted || in.bad()) return ScanResult::Unreadable;
      std::fill(buffer.get() + got, buffer.get() + wanted, '\0');
    }
    for (size_t i = 0; i < records; ++i)
      each(static_cast<uint32_t>(done + i), std::string_view(buffer.get() + i * recordLength, recordLength));
    done += records;
  }
  return ScanResult::Done;
}

// Banks this large have their windows read by two threads.
constexpr size_t kSplitScanAt = 4096;

// Reads the windows of records [first, last) into `into`, one after another. false on an error.
bool readWindows(const std::string& path, size_t recordLength, RecordWindow window, size_t first, size_t last,
                 char* into) {
  PositionalFile file(path);
  if (!file.isOpen()) return false;
  for (size_t i = first; i < last; ++i, into += window.width) {
    const long long got = file.readAt(static_cast<unsigned long long>(i) * recordLength + window.offset, into, window.width);
    if (got < 0) return false;
    std::fill(into + got, into + window.width, '\0');  // a short last record reads as zeros
  }
  return true;
}

// The windows of a large bank's second half are read by a helper thread while this thread reads
// and hands on the first half, so a second processor halves the reading time. The helper shares
// nothing but its own buffer, and is always joined before this function returns.
ScanResult scanWindow(const std::string& path, size_t recordLength, size_t count, RecordWindow window,
                      const std::function<void(uint32_t, std::string_view)>& each) {
  const size_t half = count >= kSplitScanAt ? count / 2 : count;
  std::vector<char> later((count - half) * window.width);
  bool laterRead = true;
  std::thread helper;
  if (half < count)
    helper = std::thread([&] { laterRead = readWindows(path, recordLength, window, half, count, later.data()); });
  struct Join {
    std::thread& t;
    ~Join() {
      if (t.joinable()) t.join();
    }
  } join{helper};

  PositionalFile file(path);
  if (!file.isOpen()) return ScanResult::Unreadable;
  std::string record(recordLength, '\0');
  char* const into = record.data() + window.offset;
  for (size_t i = 0; i < half; ++i) {
    const long long got = file.readAt(static_cast<unsigned long long>(i) * recordLength + window.offset, into, window.width);
    if (got < 0) return ScanResult::Unreadable;
    std::fill(into + got, into + window.width, '\0');  // a short last record reads as zeros
    each(static_cast<uint32_t>(i), record);
  }
  if (helper.joinable()) helper.join();
  if (!laterRead) return ScanResult::Unreadable;
  for (size_t i = half; i < count; ++i) {
    std::copy_n(later.data() + (i - half) * window.width, window.width, into);
    each(static_cast<uint32_t>(i), record);
  }
  return ScanResult::Done;
}

}  // namespace

ScanResult scanRecords(const std::string& path, size_t recordLength,
                       const std::function<void(uint32_t, std::string_view)>& each, RecordWindow window) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return ec ? ScanResult::Unreadable : ScanResult::Missing;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || recordLength == 0) return ScanResult::Unreadable;
  const size_t count = recordCountForLength(size, recordLength);
  if (count == 0) return ScanResult::Done;
  if (window.width > 0 && window.offset + window.width <= recordLength)
    return scanWindow(path, recordLength, count, window, each);
  return scanWhole(path, recordLength, count, each);
}

struct RecordReader::File : PositionalFile {
  using PositionalFile::PositionalFile;
};

RecordReader::RecordReader(const std::string& path, size_t recordLength)
    : path_(path), file_(std::make_unique<File>(path)), length_(recordLength) {}

void RecordReader::reopen() {
  file_.reset();
  file_ = std::make_unique<File>(path_);
}

RecordReader::~RecordReader() = default;

bool RecordReader::isOpen() const { return file_->isOpen(); }

bool RecordReader::read(uint32_t index, std::string& record) {
  record.resize(length_);
  const long long got = file_->readAt(static_cast<unsigned long long>(index) * length_, record.data(), length_);
  if (got < 0) return false;
  std::fill(record.begin() + got, record.end(), '\0');
  return true;
}

bool copyWholeFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) std::filesystem::remove(target, ec);
  return !ec;
}

struct RecordWriter::Stream {
  std::ofstream out;
};

RecordWriter::RecordWriter(const std::string& path) : stream_(std::make_unique<Stream>()), path_(path) {
  stream_->out.open(path, std::ios::binary | std::ios::trunc);
  chunk_.reserve(kChunkBytes);
}

RecordWriter::~RecordWriter() {
  if (!finished_) finish();
}

void RecordWriter::append(std::string_view record) {
  chunk_ += record;
  if (chunk_.size() >= kChunkBytes) {
    stream_->out.write(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
    chunk_.clear();
  }
}

bool RecordWriter::finish() {
  if (finished_) return false;
  finished_ = true;
  std::ofstream& out = stream_->out;
  out.write(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
  chunk_.clear();
  out.flush();
  const bool ok = out.is_open() && static_cast<bool>(out);
  out.close();
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  return ok;
}

}  // namespace quiz::assembly
