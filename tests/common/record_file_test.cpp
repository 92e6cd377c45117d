/*
 * Tests the fixed-length record file and the helpers for one record. The file counts its records
 * from its byte length and reads and writes whole records by 1-based position, padding or cutting
 * each to the record length. Separate free functions read and write text fields and 16-bit
 * integers inside one record string.
 */
#include "common/record_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/fakes.h"

namespace quiz {
namespace {

// With 10-byte records, a part record counts as a record only when it is more than half a record.
// An exact half rounds to even: 5 gives 0, 15 gives 2, 25 gives 2 and 35 gives 4.
TEST(RecordFile, CountRoundsHalfToEven) {
  struct Case {
    unsigned long long length;
    size_t count;
  } cases[] = {{0, 0}, {10, 1}, {14, 1}, {15, 2}, {16, 2}, {25, 2}, {26, 3}, {35, 4}, {4, 0}, {5, 0}, {6, 1}};
  for (const auto& c : cases) EXPECT_EQ(recordCountForLength(c.length, 10), c.count) << c.length;
}

TEST(RecordFile, ReadWriteAtPosition) {
  testing::TempFolder dir;
  RecordFile file(dir.file("r.dat"), 8);
  // Before anything is written, count() has no value, while count(true) gives 0.
  EXPECT_FALSE(file.count().has_value());
  EXPECT_EQ(file.count(true), 0u);
  ASSERT_TRUE(file.write(3, "third"));
  EXPECT_EQ(file.count(), 3u);
  EXPECT_EQ(*file.read(1), std::string(8, '\0'));  // the gap is zero-filled
  EXPECT_EQ(*file.read(3), std::string("third\0\0\0", 8));
  ASSERT_TRUE(file.write(1, "0123456789"));         // cut to the record length
  EXPECT_EQ(*file.read(1), "01234567");
  EXPECT_EQ(*file.read(9), std::string(8, '\0'));  // past the end reads as unwritten
  EXPECT_FALSE(file.read(0).has_value());
}

TEST(RecordFile, TruncatedLastRecordReadsZeroFilled) {
  testing::TempFolder dir;
  // Eleven bytes with 8-byte records leave three bytes over. The count gives 1 for them, yet
  // reading position 2 returns them zero-filled.
  std::ofstream(dir.file("t.dat"), std::ios::binary) << "abcdefghXYZ";
  RecordFile file(dir.file("t.dat"), 8);
  EXPECT_EQ(file.count(), 1u);
  EXPECT_EQ(*file.read(2), std::string("XYZ\0\0\0\0\0", 8));
}

TEST(RecordFile, FieldsAndIntegers) {
  std::string rec(20, '\0');
  EXPECT_TRUE(setField(rec, {2, 5}, "ab"));
  EXPECT_EQ(getField(rec, {2, 5}), "ab   ");
  EXPECT_FALSE(setField(rec, {2, 5}, "abcdef"));
  EXPECT_EQ(getField(rec, {2, 5}), "ab   ");
  // at(2) moves the field two widths along: 10 + 2 × 4 = 18.
  EXPECT_EQ((Field{10, 4}.at(2).offset), 18u);
  setInt16(rec, 10, 255);
  EXPECT_EQ(getInt16(rec, 10), 255);
  setInt16(rec, 12, -2);
  EXPECT_EQ(getInt16(rec, 12), -2);
  // The value 255 lands in the first byte and 0 in the second, so the low byte is stored first.
  EXPECT_EQ(static_cast<unsigned char>(rec[10]), 255);
  EXPECT_EQ(rec[11], 0);
}

}  // namespace
}  // namespace quiz
