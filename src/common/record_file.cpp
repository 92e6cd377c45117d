#include "common/record_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/vbtext.h"

namespace quiz {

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
  if (n < 1) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  std::string record(length_, '\0');
  in.seekg(0, std::ios::end);
  const auto size = static_cast<unsigned long long>(in.tellg());
  const unsigned long long start = static_cast<unsigned long long>(n - 1) * length_;
  if (start < size) {
    in.seekg(static_cast<std::streamoff>(start));
    const auto available = std::min<unsigned long long>(length_, size - start);
    in.read(record.data(), static_cast<std::streamsize>(available));
    if (!in) return std::nullopt;
  }
  return record;
}

bool RecordFile::write(size_t n, std::string_view record) const {
  if (n < 1) return false;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    std::ofstream create(path_, std::ios::binary);
    if (!create) return false;
  }
  std::fstream io(path_, std::ios::binary | std::ios::in | std::ios::out);
  if (!io) return false;
  io.seekp(0, std::ios::end);
  const auto size = static_cast<unsigned long long>(io.tellp());
  const unsigned long long start = static_cast<unsigned long long>(n - 1) * length_;
  if (size < start) {
    const std::string gap(static_cast<size_t>(start - size), '\0');
    io.write(gap.data(), static_cast<std::streamsize>(gap.size()));
  }
  std::string data(record.substr(0, length_));
  data.resize(length_, '\0');
  io.seekp(static_cast<std::streamoff>(start));
  io.write(data.data(), static_cast<std::streamsize>(data.size()));
  io.flush();
  return static_cast<bool>(io);
}

std::string getField(std::string_view record, Field f) {
  if (f.offset >= record.size()) return {};
  return std::string(record.substr(f.offset, f.width));
}

bool setField(std::string& record, Field f, std::string_view value) {
  if (value.size() > f.width) return false;
  if (record.size() < f.offset + f.width) record.resize(f.offset + f.width, '\0');
  for (size_t i = 0; i < f.width; ++i) record[f.offset + i] = i < value.size() ? value[i] : ' ';
  return true;
}

int getInt16(std::string_view record, size_t offset) {
  if (offset + 2 > record.size()) return 0;
  const auto lo = static_cast<unsigned char>(record[offset]);
  const auto hi = static_cast<unsigned char>(record[offset + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void setInt16(std::string& record, size_t offset, int value) {
  if (record.size() < offset + 2) record.resize(offset + 2, '\0');
  const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
  record[offset] = static_cast<char>(v & 0xFF);
  record[offset + 1] = static_cast<char>(v >> 8);
}

}  // namespace quiz
