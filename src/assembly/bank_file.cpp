#include "assembly/bank_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>

#include "common/record_file.h"

namespace quiz::assembly {

namespace {
// Records per read of the scan: about 4 MB at the question record length.
constexpr size_t kRecordsPerChunk = 456;
}  // namespace

ScanResult scanRecords(const std::string& path, size_t recordLength,
                       const std::function<void(uint32_t, std::string_view)>& each) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return ec ? ScanResult::Unreadable : ScanResult::Missing;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || recordLength == 0) return ScanResult::Unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ScanResult::Unreadable;
  const size_t count = recordCountForLength(size, recordLength);
  // Not zero-filled: every byte handed on is read first (or filled below).
  const std::unique_ptr<char[]> buffer(new char[recordLength * std::min(kRecordsPerChunk, std::max<size_t>(count, 1))]);
  size_t done = 0;
  while (done < count) {
    const size_t records = std::min(kRecordsPerChunk, count - done);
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

bool readRecords(const std::string& path, size_t recordLength, const std::vector<uint32_t>& indices,
                 std::vector<std::string>& out) {
  out.assign(indices.size(), std::string());
  if (indices.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<unsigned long long>(in.tellg());
  std::vector<size_t> order(indices.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return indices[a] < indices[b]; });
  for (size_t slot : order) {
    std::string record(recordLength, '\0');
    const unsigned long long start = static_cast<unsigned long long>(indices[slot]) * recordLength;
    if (start < size) {
      in.clear();
      in.seekg(static_cast<std::streamoff>(start));
      const auto available = std::min<unsigned long long>(recordLength, size - start);
      in.read(record.data(), static_cast<std::streamsize>(available));
      if (!in) return false;
    }
    out[slot] = std::move(record);
  }
  return true;
}

bool writeRecords(const std::string& path, const std::vector<std::string>& records) {
  bool ok = true;
  {
    constexpr size_t kBufferSize = size_t{1} << 20;
    const std::unique_ptr<char[]> buffer(new char[kBufferSize]);
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer.get(), static_cast<std::streamsize>(kBufferSize));
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& record : records) {
      out.write(record.data(), static_cast<std::streamsize>(record.size()));
      if (!out) break;
    }
    out.flush();
    ok = static_cast<bool>(out);
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return ok;
}

bool copyWholeFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) std::filesystem::remove(target, ec);
  return !ec;
}

}  // namespace quiz::assembly
