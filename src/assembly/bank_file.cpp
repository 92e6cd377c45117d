#include "assembly/bank_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "assembly/file_reader.h"
#include "common/io_faults.h"
#include "common/memory_prefault.h"
#include "common/record_file.h"

namespace quiz::assembly {

namespace {

// The buffered write gathers about 1 MB a write.
constexpr size_t kChunkBytes = size_t{1} << 20;

// Banks this large have their windows read by two threads.
constexpr size_t kSplitScanAt = 4096;

// Windows read as one batch.
constexpr size_t kWindowsPerBatch = 256;

// Reads the windows of records [first, last) into `into`, one after another. false on an error.
bool readWindows(FileReader& file, size_t recordLength, RecordWindow window, size_t first, size_t last, char* into) {
  std::vector<ReadPiece> pieces(last - first);
  for (size_t i = first; i < last; ++i)
    pieces[i - first] = {static_cast<unsigned long long>(i) * recordLength + window.offset,
                         into + (i - first) * window.width, window.width};
  return file.readPieces(pieces);
}

// The windows of a large bank's second half are read by a helper thread while this thread reads
// and hands on the first half, so a second processor halves the reading time. The helper shares
// nothing but its own buffer, and is always joined before this function returns.
ScanResult scanWindow(const std::string& path, size_t recordLength, size_t count, RecordWindow window,
                      const std::function<void(uint32_t, std::string_view)>& each) {
  const size_t half = count >= kSplitScanAt ? count / 2 : count;
  // Written whole by the helper before it is read: no zeroing, and mapped at once.
  const size_t laterBytes = (count - half) * window.width;
  const std::unique_ptr<char[]> later(new char[laterBytes]);
  memory::prefaultWritable(later.get(), laterBytes);
  bool laterRead = true;
  std::thread helper;
  if (half < count)
    helper = std::thread([&] {
      FileReader file(path);
      laterRead = file.isOpen() && readWindows(file, recordLength, window, half, count, later.get());
    });
  struct Join {
    std::thread& t;
    ~Join() {
      if (t.joinable()) t.join();
    }
  } join{helper};

  FileReader file(path);
  if (!file.isOpen()) return ScanResult::Unreadable;
  std::string record(recordLength, '\0');
  char* const into = record.data() + window.offset;
  std::vector<char> batch(kWindowsPerBatch * window.width);
  for (size_t first = 0; first < half; first += kWindowsPerBatch) {
    const size_t last = std::min(half, first + kWindowsPerBatch);
    if (!readWindows(file, recordLength, window, first, last, batch.data())) return ScanResult::Unreadable;
    for (size_t i = first; i < last; ++i) {
      std::copy_n(batch.data() + (i - first) * window.width, window.width, into);
      each(static_cast<uint32_t>(i), record);
    }
  }
  if (helper.joinable()) helper.join();
  if (!laterRead) return ScanResult::Unreadable;
  for (size_t i = half; i < count; ++i) {
    std::copy_n(later.get() + (i - half) * window.width, window.width, into);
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
  const bool read = RecordFile(path, recordLength).scan([&](size_t n, std::string_view record) {
    each(static_cast<uint32_t>(n - 1), record);
  });
  return read ? ScanResult::Done : ScanResult::Unreadable;
}

struct RecordReader::File : FileReader {
  using FileReader::FileReader;
};

RecordReader::RecordReader(const std::string& path, size_t recordLength)
    : path_(path), file_(std::make_unique<File>(path)), length_(recordLength) {}

void RecordReader::reopen() {
  file_.reset();
  file_ = std::make_unique<File>(path_);
}

RecordReader::~RecordReader() = default;

bool RecordReader::isOpen() const { return file_->isOpen(); }

bool RecordReader::readMany(std::span<const uint32_t> indices, char* into) {
  std::vector<ReadPiece> pieces(indices.size());
  for (size_t k = 0; k < indices.size(); ++k)
    pieces[k] = {static_cast<unsigned long long>(indices[k]) * length_, into + k * length_, length_};
  return file_->readPieces(pieces);
}

bool RecordReader::read(uint32_t index, std::string& record) {
  record.resize(length_);
  const long long got = file_->readAt(static_cast<unsigned long long>(index) * length_, record.data(), length_);
  if (got < 0) return false;
  std::fill(record.begin() + got, record.end(), '\0');
  return true;
}

bool copyWholeFile(const std::string& source, const std::string& target) {
  if (!io::proceed(io::Op::Write)) return false;
  std::error_code ec;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) std::filesystem::remove(target, ec);
  return !ec;
}

// The file is written by a helper thread while the caller gathers the next chunk, so writing
// overlaps the reading and shuffling that produce the records. One chunk waits at most.
struct RecordWriter::Stream {
  std::ofstream out;
  std::thread worker;
  std::mutex lock;
  std::condition_variable changed;
  std::string pending;
  bool hasPending = false;
  bool closing = false;
  int error = 0;  // errno of the first failure

  void work() {
    std::unique_lock guard(lock);
    while (true) {
      changed.wait(guard, [&] { return hasPending || closing; });
      if (!hasPending) return;
      guard.unlock();
      if (io::proceed(io::Op::Write)) out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
      else out.setstate(std::ios::badbit);
      if (!out && error == 0) error = errno;
      guard.lock();
      hasPending = false;
      changed.notify_all();
    }
  }

  // Hands a full chunk to the helper (started at the first), taking back an emptied buffer.
  void hand(std::string& chunk) {
    if (!worker.joinable()) worker = std::thread([this] { work(); });
    std::unique_lock guard(lock);
    changed.wait(guard, [&] { return !hasPending; });
    pending.swap(chunk);
    hasPending = true;
    changed.notify_all();
    chunk.clear();
  }

  // Waits for the helper to write what it holds and stop.
  void stop() {
    if (!worker.joinable()) return;
    {
      std::lock_guard guard(lock);
      closing = true;
    }
    changed.notify_all();
    worker.join();
  }
};

RecordWriter::RecordWriter(const std::string& path) : stream_(std::make_unique<Stream>()), path_(path) {
  if (io::proceed(io::Op::Open)) stream_->out.open(path, std::ios::binary | std::ios::trunc);
  if (!stream_->out.is_open()) stream_->error = errno;
  chunk_.reserve(kChunkBytes);
  stream_->pending.reserve(kChunkBytes);  // the two buffers change places at each hand-over
}

RecordWriter::~RecordWriter() {
  if (!finished_) finish();
}

void RecordWriter::append(std::string_view record) {
  // Handed over before it would outgrow its room, so neither buffer is ever moved.
  if (!chunk_.empty() && chunk_.size() + record.size() > kChunkBytes) stream_->hand(chunk_);
  chunk_ += record;
}

bool RecordWriter::finish() {
  if (finished_) return false;
  finished_ = true;
  stream_->stop();
  std::ofstream& out = stream_->out;
  if (out.is_open() && !io::proceed(io::Op::Write)) {
    out.setstate(std::ios::badbit);
    if (stream_->error == 0) stream_->error = errno;
  }
  out.write(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
  chunk_.clear();
  out.flush();
  if (!out && stream_->error == 0) stream_->error = errno;
  const bool ok = out.is_open() && static_cast<bool>(out);
  const int error = stream_->error;
  out.close();
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    errno = error;  // the caller tells why the file could not be written
  }
  return ok;
}

}  // namespace quiz::assembly
