/*
 * Reads and writes files of fixed-length records numbered from 1, where record n starts at byte (n
 * - 1) times the record length, and packs text fields and 16-bit integers inside one record. Each
 * operation opens the file afresh and asks the io fault seam first, so a refused step fails before
 * the disk is touched. count and scan share one rounding of the file length to records.
 */
#include "common/record_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/io_faults.h"
#include "common/vbtext.h"

namespace quiz {

// Rounds to the nearest count, a half record to the even count: with 100-byte records, 250 bytes
// gives 2, 350 gives 4 and 251 gives 3.
size_t recordCountForLength(unsigned long long length, size_t recordLength) {
  if (recordLength == 0) return 0;
  const unsigned long long whole = length / recordLength;
  const unsigned long long rest = length % recordLength;
  const unsigned long long twice = rest * 2;
  if (twice > recordLength || (twice == recordLength && (whole % 2 == 1))) return whole + 1;
  return whole;
}

std::optional<size_t> RecordFile::count(bool createIfMissing) const {
  std::error_code ec;
  if (!io::proceed(io::Op::Open)) return std::nullopt;
  // A missing file counts as zero records only with createIfMissing; append mode creates it
  // without truncating anything.
  if (!std::filesystem::exists(path_, ec)) {
    if (!createIfMissing || ec) return std::nullopt;
    std::ofstream create(path_, std::ios::binary | std::ios::app);
    if (!create) return std::nullopt;
    return 0;
  }
  const auto size = std::filesystem::file_size(path_, ec);
  if (ec) return std::nullopt;
  std::ifstream probe(path_, std::ios::binary);
  if (!probe) return std::nullopt;
  return recordCountForLength(size, length_);
}

std::optional<std::string> RecordFile::read(size_t n) const {
  if (n < 1 || !io::proceed(io::Op::Open)) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  std::string record(length_, '\0');
  in.seekg(0, std::ios::end);
  const auto size = static_cast<unsigned long long>(in.tellg());
  const unsigned long long start = static_cast<unsigned long long>(n - 1) * length_;
  // A record past the end reads as all zero bytes; one cut by the end of the file keeps zeros in
  // its missing tail.
  if (start < size) {
    if (!io::proceed(io::Op::Read)) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(start));
    const auto available = std::min<unsigned long long>(length_, size - start);
    in.read(record.data(), static_cast<std::streamsize>(available));
    if (!in) return std::nullopt;
  }
  return record;
}

bool RecordFile::scan(const std::function<void(size_t n, std::string_view record)>& each) const {
  // About 1 MB a read.
  constexpr size_t kChunkBytes = size_t{1} << 20;
  if (length_ == 0 || !io::proceed(io::Op::Open)) return false;
  std::ifstream in(path_, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  if (!in || ec) return false;
  const size_t count = recordCountForLength(size, length_);
  // At least one record a read even when a record exceeds the chunk: 300-byte records give 1048576
  // / 300 = 3495 a read, fewer when the file holds fewer.
  const size_t perChunk = std::max<size_t>(1, std::min(kChunkBytes / length_, count));
  std::string buffer(length_ * perChunk, '\0');
  for (size_t done = 0; done < count;) {
    const size_t records = std::min(perChunk, count - done);
    const size_t wanted = records * length_;
    if (!io::proceed(io::Op::Read)) return false;
    in.read(buffer.data(), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<size_t>(in.gcount());
    if (got < wanted) {
      // Only the last record may be short (the count rounds it up); the rest reads as zeros.
      if (done + records != count || got + length_ <= wanted || in.bad()) return false;
      std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.begin() + static_cast<std::ptrdiff_t>(wanted),
                '\0');
    }
    // Each view points into the buffer that the next read overwrites, so the callback must copy
    // what it keeps.
    for (size_t i = 0; i < records; ++i) each(done + i + 1, std::string_view(buffer).substr(i * length_, length_));
    done += records;
  }
  return true;
}

bool RecordFile::write(size_t n, std::string_view record) const {
  if (n < 1 || !io::proceed(io::Op::Open)) return false;
  std::error_code ec;
  // Opening with in and out fails on a file that does not exist, so it is created empty first.
  if (!std::filesystem::exists(path_, ec)) {
    std::ofstream create(path_, std::ios::binary);
    if (!create) return false;
  }
  std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
  if (!file || !io::proceed(io::Op::Write)) return false;
  file.seekp(0, std::ios::end);
  const auto size = static_cast<unsigned long long>(file.tellp());
  const unsigned long long start = static_cast<unsigned long long>(n - 1) * length_;
  // Writing past the end fills the gap with zeros: record 5 of 100 bytes on a 150-byte file writes
  // 250 zero bytes, then the record at byte 400.
  if (size < start) {
    const std::string gap(static_cast<size_t>(start - size), '\0');
    file.write(gap.data(), static_cast<std::streamsize>(gap.size()));
  }
  // The record is cut or zero-padded to exactly the record length.
  std::string data(record.substr(0, length_));
  data.resize(length_, '\0');
  file.seekp(static_cast<std::streamoff>(start));
  file.write(data.data(), static_cast<std::streamsize>(data.size()));
  file.flush();
  return static_cast<bool>(file);
}

std::string getField(std::string_view record, Field f) {
  // A field starting past the end is empty; one running past the end is cut short.
  if (f.offset >= record.size()) return {};
  return std::string(record.substr(f.offset, f.width));
}

bool setField(std::string& record, Field f, std::string_view value) {
  // A value wider than the field is refused; a shorter one is padded with blanks, and the record
  // grows with zero bytes to hold the field.
  if (value.size() > f.width) return false;
  if (record.size() < f.offset + f.width) record.resize(f.offset + f.width, '\0');
  for (size_t i = 0; i < f.width; ++i) record[f.offset + i] = i < value.size() ? value[i] : ' ';
  return true;
}

// Little-endian signed: bytes 0xFF 0xFF read as -1, and an offset without two bytes reads 0.
int getInt16(std::string_view record, size_t offset) {
  if (offset + 2 > record.size()) return 0;
  const auto lo = static_cast<unsigned char>(record[offset]);
  const auto hi = static_cast<unsigned char>(record[offset + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// Stores the low 16 bits little-endian: 300 becomes the bytes 0x2C 0x01, growing the record with
// zeros when needed.
void setInt16(std::string& record, size_t offset, int value) {
  if (record.size() < offset + 2) record.resize(offset + 2, '\0');
  const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
  record[offset] = static_cast<char>(v & 0xFF);
  record[offset + 1] = static_cast<char>(v >> 8);
}

}  // namespace quiz
