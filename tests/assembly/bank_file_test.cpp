// Positional batch reads and the threaded record writer behind the assembly's file work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assembly/bank_file.h"
#include "assembly/file_reader.h"
#include "support/fakes.h"

namespace quiz::assembly {
namespace {

// Reads the whole file in binary mode; a missing file gives an empty text.
std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Byte i of the test file.
char byteAt(size_t i) { return static_cast<char>('A' + (i * 7 + i / 251) % 26); }

TEST(FileReaderTest, BatchesFillEveryPieceAndZerosPastTheEnd) {
  testing::TempFolder dir;
  const std::string path = dir.file("data.bin");
  constexpr size_t kSize = 100000;
  {
    std::string bytes(kSize, '\0');
    for (size_t i = 0; i < kSize; ++i) bytes[i] = byteAt(i);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  FileReader reader(path);
  ASSERT_TRUE(reader.isOpen());
  struct Case {
    const char* name;
    size_t pieces, stride, width, first;
  };
  // More pieces than one batch takes, pieces that cross the end, pieces wholly past it.
  for (const Case& c : {Case{"many small", 700, 131, 17, 5}, Case{"one", 1, 0, 9188, 4000},
                        Case{"across the end", 3, 40000, 30000, 0}, Case{"past the end", 2, 10, 50, kSize + 3}}) {
    SCOPED_TRACE(c.name);
    // Filling with # shows any byte that readPieces left unwritten.
    std::vector<char> into(c.pieces * c.width, '#');
    std::vector<ReadPiece> pieces;
    // Piece k starts at first + k * stride and lands in its own width-byte slot of into. For
    // example, across the end puts pieces at 0, 40000 and 80000, and the last reaches byte 109999.
    for (size_t k = 0; k < c.pieces; ++k) pieces.push_back({c.first + k * c.stride, into.data() + k * c.width, c.width});
    ASSERT_TRUE(reader.readPieces(pieces));
    for (size_t k = 0; k < c.pieces; ++k)
      for (size_t b = 0; b < c.width; ++b) {
        const size_t at = c.first + k * c.stride + b;
        // Bytes past the file's end must come back as zero bytes rather than be left as they were.
        ASSERT_EQ(into[k * c.width + b], at < kSize ? byteAt(at) : '\0') << "piece " << k << " byte " << b;
      }
  }
  EXPECT_FALSE(FileReader(dir.file("missing.bin")).isOpen());
}

TEST(RecordWriterTest, WritesRecordsInOrderAcrossManyChunks) {
  testing::TempFolder dir;
  const std::string path = dir.file("out.dat");
  std::string expected;
  RecordWriter out(path);
  for (int i = 0; i < 700; ++i) {  // about 6 MB: several hand-overs to the writing thread
    // Records of 9188, 9187 and 9186 bytes in turn, so lengths differ from one record to the next.
    const std::string record(9188 - i % 3, static_cast<char>('a' + i % 26));
    out.append(record);
    expected += record;
  }
  ASSERT_TRUE(out.finish());
  EXPECT_TRUE(contentOf(path) == expected);
}

TEST(RecordWriterTest, AFailedWriteLeavesNoFile) {
  testing::TempFolder dir;
  // The folder does not exist, so the file cannot be created.
  const std::string path = dir.file("no-such-folder/out.dat");
  RecordWriter out(path);
  // 3 << 20 bytes is 3 MiB, followed by a short tail; finish must then report failure and leave no
  // file.
  out.append(std::string(3 << 20, 'x'));
  out.append("tail");
  EXPECT_FALSE(out.finish());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace quiz::assembly
