#pragma once
// Whole-file access to a question file for the assembly: one pass over every record (or over one
// window of bytes of every record), reads of chosen records by position, and a buffered write of
// a record list.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::assembly {

enum class ScanResult { Done, Missing, Unreadable };

// Bytes [offset, offset + width) of every record.
struct RecordWindow {
  size_t offset = 0;
  size_t width = 0;
};

// Calls each(index, record) for every record of the file in order (index from 0). The record
// count follows the record-file rule (length / record length, a half to even); a short last
// record is zero-filled as an unwritten field reads. A missing file has no records.
// With a window, only those bytes of each record are read; the record handed on holds zero bytes
// elsewhere. Reading a small window record by record is much cheaper than reading the whole bank.
ScanResult scanRecords(const std::string& path, size_t recordLength,
                       const std::function<void(uint32_t index, std::string_view record)>& each,
                       RecordWindow window = {});

// Reads single records by number (0-based) at their positions; one system call per record where
// the platform allows it.
class RecordReader {
 public:
  RecordReader(const std::string& path, size_t recordLength);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  bool isOpen() const;
  // Opens the file again (after it could not be opened or read).
  void reopen();
  // Record `index` into `record` (resized to the record length; a short or missing tail reads as
  // zero bytes). false on a read error.
  bool read(uint32_t index, std::string& record);
  // Records `indices` one after another into `into` (room for all), read as one batch.
  bool readMany(std::span<const uint32_t> indices, char* into);

 private:
  struct File;
  std::string path_;
  std::unique_ptr<File> file_;
  size_t length_;
};

// Copies a file as it is (a work file: no flush to the disk). false (and no target) on failure.
bool copyWholeFile(const std::string& source, const std::string& target);

// Writes a new file of records one after another, gathered into a few large writes that a helper
// thread makes while the next records are gathered.
class RecordWriter {
 public:
  explicit RecordWriter(const std::string& path);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void append(std::string_view record);
  // Writes what is gathered and closes the file; false (and no file) when any write failed.
  bool finish();

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::string path_;
  std::string chunk_;
  bool finished_ = false;
};

}  // namespace quiz::assembly
