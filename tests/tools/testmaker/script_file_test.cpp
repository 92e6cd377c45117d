/*
 * Tests the script file encoding, which writes each byte as its decimal code padded to four digits
 * between x marks. The decoder is checked for how loosely it accepts separators and digits, and
 * for which pieces it drops and reports with their byte offset. Binding is checked too: a tag
 * naming the test title goes before the script, and marking turns that tag into an integrity
 * comment line. A table then fixes which decoded scripts pass the integrity check for a given
 * title.
 */
#include "script/script_file.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace quiz::script {
namespace {

// Bytes are treated as unsigned, so \x80 becomes 0128 rather than a negative number, and empty
// input gives empty output with no x marks at all.
TEST(ScriptFileTest, EncodesEveryCharacterAsFourDigitsBetweenX) {
  EXPECT_EQ(encodeScriptFile("A"), "x0065x");
  EXPECT_EQ(encodeScriptFile("Ab\r\n"), "x0065xx0098xx0013xx0010x");
  EXPECT_EQ(encodeScriptFile("\x80\xff"), "x0128xx0255x");
  EXPECT_EQ(encodeScriptFile(""), "");
}

// The loop starts at 1 because the decoder rejects code 0, as a case below shows. Every other byte
// value must survive encoding then decoding with no problem reported.
TEST(ScriptFileTest, EveryByteFromOneTo255RoundTrips) {
  std::string all;
  for (int c = 1; c <= 255; ++c) all += static_cast<char>(c);
  std::vector<ScriptFileProblem> problems;
  EXPECT_EQ(decodeScriptFile(encodeScriptFile(all), &problems), all);
  EXPECT_TRUE(problems.empty());
}

struct DecodeCase {
  const char* bytes;
  const char* text;
  // Each entry is the offset, a colon and the message, matching how the test body formats each
  // reported problem.
  std::vector<std::string> problems;  // "offset: message"
};

class ScriptFileDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Both the decoded text and the whole problem list must match, so an extra report fails the case
// as surely as a missing one.
TEST_P(ScriptFileDecodeTest, DecodesByTheLastThreeDigitsOfEachPiece) {
  std::vector<ScriptFileProblem> problems;
  EXPECT_EQ(decodeScriptFile(GetParam().bytes, &problems), GetParam().text);
  std::vector<std::string> got;
  for (const auto& p : problems) got.push_back(std::to_string(p.offset) + ": " + p.message);
  EXPECT_EQ(got, GetParam().problems);
}

// A single x, or no x, still separates pieces. A longer piece keeps its last three digits, so
// 10065 reads as 65, "A". A piece that is not all digits is skipped and reported, for example
// "00a5" at offset 1 or a trailing CR LF at offset 6. Codes 0 and 300 are both dropped and
// reported, at offsets 1 and 7, and an upper-case X opens a piece like a lower-case one.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ScriptFileDecodeTest,
    ::testing::Values(DecodeCase{"x0065xx0066x", "AB", {}},
                      DecodeCase{"x0065x0066x", "AB", {}},  // one x between codes reads the same
                      DecodeCase{"65x66", "AB", {}},
                      DecodeCase{"x10065x", "A", {}},  // only the last three digits count
                      DecodeCase{"", "", {}},
                      DecodeCase{"xxxx", "", {}},
                      DecodeCase{"x0065x\r\n", "A", {"6: \"\\x0D\\x0A\" is not a character code"}},
                      DecodeCase{"x00a5xx0066x", "B", {"1: \"00a5\" is not a character code"}},
                      DecodeCase{"x0000xx0300x", "", {"1: character code 0 is outside 1 to 255",
                                                      "7: character code 300 is outside 1 to 255"}},
                      DecodeCase{"X0065x", "A", {}}),
    quiz::testing::numberedBy([](const DecodeCase& c) { return std::string(c.text); }));

// Unbinding succeeds only when the tag is at the start and names the exact title. On a mismatch it
// returns false and leaves script empty, as the "Other" call shows.
TEST(ScriptFileTest, BindingPutsTheTagBeforeTheScriptAndUnbindingTakesItOff) {
  const std::string bound = bindToTest("onstart\r\n", "My Test");
  EXPECT_EQ(bound, "<quizscript-bound-to>My Test</quizscript-bound-to>onstart\r\n");
  std::string script;
  EXPECT_TRUE(unbindFromTest(bound, "My Test", script));
  EXPECT_EQ(script, "onstart\r\n");
  EXPECT_FALSE(unbindFromTest(bound, "Other", script));
  EXPECT_EQ(script, "");
  EXPECT_FALSE(unbindFromTest("onstart\r\n", "My Test", script));
}

// The matching tag is replaced by the marker comment. The marker ends in CR LF, so the script's
// first line still starts a line of its own.
TEST(ScriptFileTest, TheTagBecomesTheMarkerLineSoTheScriptStartsOnItsOwnLine) {
  const std::string marked = markIntegrity(bindToTest("onstart\r\n", "T"), "T");
  EXPECT_EQ(marked, "// quizscript integrity ok\r\nonstart\r\n");
  EXPECT_TRUE(passesIntegrity(marked, "T"));
}

struct IntegrityCase {
  const char* decoded;
  const char* title;
  bool passes;
};

class IntegrityTest : public ::testing::TestWithParam<IntegrityCase> {};

// Each case marks the text for the title and then checks it. A pass therefore needs a tag that
// marking replaces, a marker already present, or the preview title.
TEST_P(IntegrityTest, NeedsTheTagForTheTitleOrThePreviewTitle) {
  const auto& c = GetParam();
  EXPECT_EQ(passesIntegrity(markIntegrity(c.decoded, c.title), c.title), c.passes) << c.decoded;
}

// The tag may come after other lines, and titles compare case-sensitively. Empty text passes only
// under "Question Preview", and an existing marker is recognised whatever its letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegrityTest,
    ::testing::Values(IntegrityCase{"x\r\n<quizscript-bound-to>T</quizscript-bound-to>\r\n", "T", true},
                      IntegrityCase{"<quizscript-bound-to>T</quizscript-bound-to>", "t", false},  // title exact
                      IntegrityCase{"<quizscript-bound-to>Old</quizscript-bound-to>", "New", false},
                      IntegrityCase{"onstart\r\nend onstart\r\n", "T", false},
                      IntegrityCase{"", "T", false},
                      IntegrityCase{"", "Question Preview", true},
                      IntegrityCase{"// QUIZSCRIPT Integrity OK\r\n", "T", true}),
    quiz::testing::numberedBy([](const IntegrityCase& c) { return std::string(c.title); }));  // marker: any case

}  // namespace
}  // namespace quiz::script
