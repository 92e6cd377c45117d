#include "common/cp1252.h"

#include <gtest/gtest.h>

namespace quiz::cp1252 {
namespace {

TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(fromUtf8(toUtf8(all)), all);
}

TEST(Cp1252, KnownCharacters) {
  EXPECT_EQ(toUtf8("\x80"), "\xE2\x82\xAC");                // euro sign
  EXPECT_EQ(toUtf8("\x93quoted\x94"), "\xE2\x80\x9Cquoted\xE2\x80\x9D");
  EXPECT_EQ(toUtf8("\xE9"), "\xC3\xA9");                   // e acute
  EXPECT_EQ(fromUtf8("\xE2\x80\x93"), "\x96");             // en dash
  EXPECT_EQ(fromUtf8("\xE6\x97\xA5"), "?");                // no 1252 form
  EXPECT_EQ(fromUtf8("a\xFF" "b"), "a\xFF" "b");           // not UTF-8: taken as Latin-1
}

}  // namespace
}  // namespace quiz::cp1252
