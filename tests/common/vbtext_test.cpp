/*
 * Checks the quiz::vb text and number helpers against fixed expectations, from trimming, case
 * folding, one-based searching and splitting to val, isNumeric, rounding, int conversion, number
 * text and like patterns. The val, numberText and like tables run as parameterised suites, and
 * quiz::testing::numberedBy names each case from its text.
 */
#include "common/vbtext.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quiz::vb {
namespace {

TEST(VbText, TrimRemovesBlanksOnly) {
  // Only spaces count as blanks, so the tabs below come back untouched, even where trimView finds
  // them inside spaces.
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim("\ta\t"), "\ta\t");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(ltrim("  x "), "x ");
  EXPECT_EQ(rtrim("  x "), "  x");
  EXPECT_EQ(trimView(" \t a b \t "), "\t a b \t");
  EXPECT_EQ(trimView("    "), "");
  EXPECT_EQ(trimView(""), "");
}

TEST(VbText, CaseFoldingCoversWindows1252Letters) {
  EXPECT_EQ(lcase("ABC xyz"), "abc xyz");
  // Each input byte must map to the output byte at the same place, and a byte with no case partner
  // stays unchanged.
  EXPECT_EQ(lcase("\xC0\xC9\xD6\xD7\xDE\x8A\x8C\x8E\x9F"), "\xE0\xE9\xF6\xD7\xFE\x9A\x9C\x9E\xFF");
  EXPECT_EQ(ucase("\xE0\xE9\xF6\xF7\xFE\x9A\x9C\x9E\xFF\xDF"), "\xC0\xC9\xD6\xF7\xDE\x8A\x8C\x8E\x9F\xDF");
  EXPECT_TRUE(equalsIgnoreCase("Test.DAT", "test.dat"));
  EXPECT_FALSE(equalsIgnoreCase("test.dat", "test.da"));
}

TEST(VbText, PositionsAreOneBased) {
  // Positions count from 1 and 0 means not found. The optional start is 1-based too, so from 4 the
  // second c is found at 6.
  EXPECT_EQ(inStr("abcabc", "c"), 3u);
  EXPECT_EQ(inStr("abcabc", "c", 4), 6u);
  EXPECT_EQ(inStr("abcabc", "x"), 0u);
  EXPECT_EQ(inStr("abc", ""), 1u);
  EXPECT_EQ(inStr("", "a"), 0u);
  EXPECT_EQ(inStr("abc", "a", 9), 0u);
  EXPECT_EQ(inStr("x /SOURCE y", "/source", 1, true), 3u);
  // inStrRev counts its result from the left: the last of the two backslashes is character 4.
  EXPECT_EQ(inStrRev("a\\b\\c", "\\"), 4u);
  EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(mid("abcdef", 5), "ef");
  EXPECT_EQ(mid("abc", 9), "");
  EXPECT_EQ(left("abc", 5), "abc");
  EXPECT_EQ(right("abcdef", 2), "ef");
  EXPECT_EQ(right("ab", 6), "ab");
}

TEST(VbText, SplitAndReplace) {
  EXPECT_EQ(split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
  // An empty text gives no pieces, not one empty piece. An empty separator returns the whole text
  // as its only piece.
  EXPECT_TRUE(split("", ",").empty());
  EXPECT_EQ(split("abc", ""), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(split("a\r\nb", "\r\n"), (std::vector<std::string>{"a", "b"}));
  // After the C++ escapes the text holds a pair of backslashes and then a run of four. Each pair
  // becomes one and the output is not rescanned, so the four become two.
  EXPECT_EQ(replaceAll("a\\\\b\\\\\\\\c", "\\\\", "\\"), "a\\b\\\\c");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

struct ValCase {
  const char* text;
  double value;
};

class ValTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsLeadingNumber) {
  EXPECT_DOUBLE_EQ(val(GetParam().text), GetParam().value) << GetParam().text;
}

// val reads the leading number and drops the rest. Blanks inside it are skipped, and d serves as
// an exponent letter. A bare exponent letter or a second point ends the number. &H and &O read hex
// and octal, with &HFFFF giving -1 as a signed 16-bit value, and an overflowing exponent gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ValTest,
                         ::testing::Values(ValCase{"", 0}, ValCase{"abc", 0}, ValCase{"12abc", 12},
                                           ValCase{"  1 2 3", 123}, ValCase{"\t-4.5x", -4.5},
                                           ValCase{".5", 0.5}, ValCase{"+7", 7}, ValCase{"1e3", 1000},
                                           ValCase{"1E", 1}, ValCase{"2d2", 200}, ValCase{"1.2.3", 1.2},
                                           ValCase{"&H10", 16}, ValCase{"&HFFFF", -1}, ValCase{"&O17", 15},
                                           ValCase{"1e999", 0}, ValCase{"-", 0}, ValCase{"0", 0},
                                           ValCase{"007", 7}),
    quiz::testing::numberedBy([](const ValCase& c) { return std::string(c.text); }));

// Unlike val, the whole text apart from outer blanks must be one number. So "3a", "- 1" and "1e"
// fail, and "&O8" fails because 8 is no octal digit.
TEST(VbText, IsNumericAcceptsWholeNumbersOnly) {
  for (const char* yes : {"0", "+2", "-1", " 3 ", "2.5", ".5", "5.", "1e3", "1E-2", "2d2", "&H1F", "&o17"})
    EXPECT_TRUE(isNumeric(yes)) << yes;
  for (const char* no : {"", " ", "+", ".", "3a", "1.2.3", "1e", "&H", "&HG", "&O8", "- 1", "abc"})
    EXPECT_FALSE(isNumeric(no)) << no;
}

TEST(VbText, IntAndRoundHalfEven) {
  EXPECT_EQ(intPart(2.7), 2);
  EXPECT_EQ(intPart(-2.3), -3);
  EXPECT_EQ(roundHalfEven(0.5), 0);
  EXPECT_EQ(roundHalfEven(1.5), 2);
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  EXPECT_EQ(roundHalfEven(-3.5), -4);
  EXPECT_EQ(roundHalfEven(2.4999), 2);
  EXPECT_EQ(roundHalfEvenToInt(3.5), 4);
}

// toInt cuts toward zero, unlike intPart. It pins out-of-range values and infinity to the int
// limits and gives 0 for NaN.
TEST(VbNumber, ToIntTruncatesAndStopsAtTheEndsOfTheRange) {
  EXPECT_EQ(toInt(2.9), 2);
  EXPECT_EQ(toInt(-2.9), -2);
  EXPECT_EQ(toInt(1.16667e13), std::numeric_limits<int>::max());
  EXPECT_EQ(toInt(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(toInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(toInt(std::nan("")), 0);
}

struct NumberTextCase {
  double value;
  const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberTextTest, GeneralForm) { EXPECT_EQ(numberText(GetParam().value), GetParam().text); }

// Numbers get at most 15 significant digits and no zero before the point: 1/3 shows fifteen 3s,
// and 0.1 + 0.2 shows .3. 1e15 has 16 digits and takes the E form, as does 0.000015, with a signed
// two-digit exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(NumberTextCase{0, "0"}, NumberTextCase{0.5, ".5"}, NumberTextCase{-0.5, "-.5"},
                      NumberTextCase{1, "1"}, NumberTextCase{-12, "-12"}, NumberTextCase{1e16, "1E+16"},
                      NumberTextCase{1e15, "1E+15"}, NumberTextCase{999999999999999, "999999999999999"},
                      NumberTextCase{0.1 + 0.2, ".3"}, NumberTextCase{1.0 / 3, ".333333333333333"},
                      NumberTextCase{2.0 / 3, ".666666666666667"}, NumberTextCase{0.0001, ".0001"},
                      NumberTextCase{0.000015, "1.5E-05"}, NumberTextCase{123.25, "123.25"},
                      NumberTextCase{1.5e20, "1.5E+20"}, NumberTextCase{100, "100"}),
    quiz::testing::numberedBy([](const NumberTextCase& c) { return std::string(c.text); }));

struct LikeCase {
  const char* text;
  const char* pattern;
  bool match;
};

class LikeTest : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeTest, Matches) {
  EXPECT_EQ(like(GetParam().text, GetParam().pattern), GetParam().match)
      << GetParam().text << " like " << GetParam().pattern;
}

// Matching is case-sensitive. ? is one character, * is any run including none, # is one digit, and
// brackets hold a set or range, or its complement after !. A lone [ matches nothing, while [-] and
// [*] are literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, LikeTest,
    ::testing::Values(LikeCase{"abc", "abc", true}, LikeCase{"abc", "ABC", false}, LikeCase{"abc", "a?c", true},
                      LikeCase{"ac", "a?c", false}, LikeCase{"abc", "a*", true}, LikeCase{"", "*", true},
                      LikeCase{"abc", "*c", true}, LikeCase{"abcbc", "*bc", true}, LikeCase{"abcd", "*bc", false},
                      LikeCase{"a1", "a#", true}, LikeCase{"ab", "a#", false}, LikeCase{"b", "[a-c]", true},
                      LikeCase{"d", "[a-c]", false}, LikeCase{"d", "[!a-c]", true}, LikeCase{"b", "[!a-c]", false},
                      LikeCase{"x-", "x[-]", true}, LikeCase{"a", "[", false}, LikeCase{"*", "[*]", true},
                      LikeCase{"aXbXc", "a*b*c", true}, LikeCase{"aaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false}),
    quiz::testing::numberedBy([](const LikeCase& c) { return std::string(c.text) + " like " + c.pattern; }));

}  // namespace
}  // namespace quiz::vb
