#pragma once
// Fixed-length random-access record files. Every operation opens the file, works and closes it;
// nothing stays open between operations. Records are numbered from 1.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

// Record count of a file of the given length: length / record length, a half rounded to even.
size_t recordCountForLength(unsigned long long length, size_t recordLength);

class RecordFile {
 public:
  RecordFile(std::string path, size_t recordLength) : path_(std::move(path)), length_(recordLength) {}

  const std::string& path() const { return path_; }
  size_t recordLength() const { return length_; }

  // The number of records; nullopt when the file cannot be opened. With createIfMissing a missing
  // file is created empty and counts 0.
  std::optional<size_t> count(bool createIfMissing = false) const;

  // Record n as recordLength() bytes: a short or missing tail reads as zero bytes (as an
  // unwritten field does). nullopt when the file cannot be opened or read.
  std::optional<std::string> read(size_t n) const;

  // Calls each(n, record) for every record in order, reading the file in one pass of large
  // reads; the count is count()'s and a short last record reads zero-filled, as read() gives it.
  // false when the file cannot be opened or read (each has then seen the records before).
  bool scan(const std::function<void(size_t n, std::string_view record)>& each) const;

  // Writes record n at its position, creating the file and zero-filling any gap before it.
  // The record is cut or zero-padded to the record length. false on failure.
  bool write(size_t n, std::string_view record) const;

 private:
  std::string path_;
  size_t length_;
};

// A field of a record: byte offset and width.
struct Field {
  size_t offset;
  size_t width;
  // The field's element i (0-based) of an array of equal fields that follow each other.
  constexpr Field at(size_t i) const { return {offset + i * width, width}; }
};

// The raw bytes of a field.
std::string getField(std::string_view record, Field f);
// Stores a value left-aligned and blank-padded; false (and the record untouched) when the value
// is longer than the field.
bool setField(std::string& record, Field f, std::string_view value);

// 16-bit signed little-endian integers (the only binary members of the test files).
int getInt16(std::string_view record, size_t offset);
void setInt16(std::string& record, size_t offset, int value);

}  // namespace quiz
