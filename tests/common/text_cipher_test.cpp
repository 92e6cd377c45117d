#include "common/text_cipher.h"

#include <gtest/gtest.h>

#include "common/cipher_constants.h"
#include "common/random.h"

namespace quiz::cipher {
namespace {

std::string printable() {
  std::string s;
  for (int c = 33; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

TEST(TextCipher, RoundTripsEveryCharacterAndShift) {
  const std::string texts[] = {"a", "Hello world", printable(), "tab\there", "line\r\nbreak", "x y  z",
                               "\t", "\n"};
  for (int run = 0; run < 200; ++run)
    for (const auto& t : texts) {
      const std::string e = encipher(t);
      ASSERT_EQ(decipher(e), t);
      ASSERT_EQ(e.find(' '), std::string::npos) << "cipher text holds a blank";
      // Blank and zero padding of a fixed field do not matter.
      ASSERT_EQ(decipher(e + std::string(20, ' ')), t);
    }
}

TEST(TextCipher, PlainFormLayout) {
  const std::string e = encipher("A");
  ASSERT_EQ(e.size(), 4u);
  const int k = static_cast<unsigned char>(e[0]) - kPlainMarkerBase;
  EXPECT_GE(k, 1);
  EXPECT_LE(k, 9);
  EXPECT_EQ(static_cast<unsigned char>(e[1]), 'A' - k);
  EXPECT_EQ(e.substr(2), e.substr(0, 2));
}

TEST(TextCipher, BlankShiftedToSubstituteCode) {
  // '*' (42) shifted by 9... any character 32 + k becomes the substitute code.
  for (int i = 0; i < 50; ++i) {
    const std::string e = encipher("a b");
    const int k = static_cast<unsigned char>(e[0]) - kPlainMarkerBase;
    const std::string plain(1, static_cast<char>(32 + k));
    const std::string e2 = encipher(plain + plain);
    EXPECT_EQ(decipher(e2), plain + plain);
  }
}

TEST(TextCipher, EmptyAndUnwrittenFields) {
  EXPECT_EQ(encipher("   "), "");
  EXPECT_EQ(decipher(std::string(40, ' ')), "");
  EXPECT_EQ(decipher(std::string(40, '\0')), "");
  EXPECT_EQ(decipher(""), "");
  EXPECT_EQ(decipher(encipher("  padded  ")), "padded");
}

TEST(TextCipher, FieldPaddingOfAnyMixAndLength) {
  // Blanks and zeros in runs that do and do not fill whole words, as fixed fields hold them.
  const std::string e = encipher("pad me");
  for (const std::string& padding :
       {std::string(7, ' '), std::string(8, '\0'), std::string(4000, '\0'), std::string(3, ' ') + std::string(61, '\0'),
        std::string("\0 \0 \0 \0 \0 \0 \0 ", 14) + std::string(40, ' '), std::string(9, ' ') + std::string(5, '\0')})
    EXPECT_EQ(decipher(e + padding), "pad me") << padding.size();
  // Text that itself ends in characters close to the padding is kept.
  EXPECT_EQ(decipher(encipher("ends in !")), "ends in !");
}

TEST(TextCipher, CodesLeavingTheByteRangeAreDropped) {
  // With a shift of 9, the codes 255 and 254 would come back above the byte range: they are left
  // out, and the two check characters are still the last two kept.
  const std::string field = std::string(1, static_cast<char>(kPlainMarkerBase + 9)) + "\xFF\xFE" + "abcde";
  std::string expected;
  for (char c : std::string("abcde")) expected += static_cast<char>(c + 9);
  EXPECT_EQ(decipher(field), expected.substr(0, expected.size() - 2));
}

TEST(TextCipher, DecipherNeverFailsOnGarbage) {
  std::string junk;
  for (int c = 0; c < 256; ++c) junk += static_cast<char>(255 - c);
  (void)decipher(junk);
  (void)decipher("\xC1");
  (void)decipher("\x01\x02");
  SUCCEED();
}

TEST(TextCipher, SeededRunsRepeat) {
  Random::instance().seed(42);
  const std::string a = encipher("repeat me");
  Random::instance().seed(42);
  EXPECT_EQ(encipher("repeat me"), a);
}

TEST(TextCipher, KeyedFormRoundTripsAndChecksKey) {
  for (int run = 0; run < 100; ++run) {
    const std::string e = encipherWithKey("secret text", "k3y");
    ASSERT_EQ(decipherWithKey(e, "k3y"), "secret text");
    ASSERT_EQ(decipherWithKey(e, "key"), kInvalidKeyText);
    ASSERT_EQ(decipherWithKey(e + "   ", "k3y"), "secret text");
    const int k = static_cast<unsigned char>(e[0]) - kKeyedMarkerBase;
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 9);
    for (size_t i = 1; i < e.size(); i += 2) {
      ASSERT_GE(static_cast<unsigned char>(e[i]), kFillerLow);
      ASSERT_LE(static_cast<unsigned char>(e[i]), kFillerHigh);
    }
  }
  EXPECT_EQ(encipherWithKey("  ", "k"), "");
  EXPECT_EQ(decipherWithKey("", "k"), "");
  // Characters near the top of the range and control characters come back too.
  for (int run = 0; run < 100; ++run)
    for (const std::string text : {"\xF7\xFF\xFE", "a\tb\r\nc\n", "\xEF\n"})
      ASSERT_EQ(decipherWithKey(encipherWithKey(text, "K"), "K"), text);
}

TEST(TextCipher, KeyedWithEmptyStoredText) {
  // A keyed text that holds only the key deciphers to "".
  const std::string e = encipherWithKey("x", "key");
  EXPECT_EQ(decipherWithKey(e, "key"), "x");
  EXPECT_EQ(decipherWithKey(e, "keyx"), "");
}

}  // namespace
}  // namespace quiz::cipher
