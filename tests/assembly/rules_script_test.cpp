/*
 * Checks the rules-script functions on their own. parseStatement turns one line into a statement
 * kind with its value or weights, and rulesLines splits a text into lines. translatePreset turns a
 * preset name and count text into a script, and makingTestMessage builds the progress text. A
 * non-empty problem marks a bad line, and expected values are compared only for good lines.
 */
#include "assembly/rules_script.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace quiz::assembly {
namespace {

using K = StatementKind;

// low and high are the weights expected for weight statements and 0 elsewhere; bad expects a
// non-empty problem.
struct StatementCase {
  std::string line;
  K kind;
  std::string value;
  int low, high;
  bool bad;
};

class StatementTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(StatementTest, ParsesAsTheLanguageSays) {
  const StatementCase& c = GetParam();
  const Statement s = parseStatement(c.line);
  EXPECT_EQ(s.kind, c.kind) << c.line;
  EXPECT_EQ(s.problem.empty(), !c.bad) << c.line;
  // For a bad line only the kind is checked, so a case's value and weights there are not compared.
  if (!c.bad) {
    EXPECT_EQ(s.value, c.value) << c.line;
    EXPECT_EQ(s.lowWeight, c.low) << c.line;
    EXPECT_EQ(s.highWeight, c.high) << c.line;
  }
}

// Leading and trailing blanks are trimmed, but tabs are not, and keywords match in any letter case
// and by prefix, so Rules of the game is a RULE and USER 5 a USE. A USE value is everything after
// the first four characters, so use  7 gives " 7". A single weight is the last character, so MATCH
// WEIGHT 12 means 2. A category value lies between the delimiter after the skipped character and
// the last character, so a lone quote is a bad line.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatementTest,
    ::testing::Values(
        StatementCase{"RULE 10", K::Rule, "", 0, 0, false},
        StatementCase{"  rule", K::Rule, "", 0, 0, false},
        StatementCase{"Rules of the game", K::Rule, "", 0, 0, false},
        StatementCase{"MATCH WEIGHT RANGE 3-7", K::WeightRange, "", 3, 7, false},
        StatementCase{"match weight range 3 - 7  ", K::WeightRange, "", 3, 7, false},
        // position 20 and the last character, whatever stands between
        StatementCase{"MATCH WEIGHT RANGE 19", K::WeightRange, "", 1, 9, false},
        StatementCase{"MATCH WEIGHT RANGE 5", K::WeightRange, "", 5, 5, false},
        StatementCase{"MATCH WEIGHT RANGE", K::WeightRange, "", 0, 0, true},
        StatementCase{"MATCH WEIGHT RANGE-7", K::WeightRange, "", 7, 7, false},
        StatementCase{"MATCH WEIGHT RANGE -", K::WeightRange, "", 0, 0, true},
        StatementCase{"MATCH WEIGHT RANGE a-7", K::WeightRange, "", 0, 0, true},
        StatementCase{"MATCH WEIGHT RANGE 3-x", K::WeightRange, "", 0, 0, true},
        StatementCase{"MATCH WEIGHT 5", K::Weight, "", 5, 5, false},
        StatementCase{"match weight 0", K::Weight, "", 0, 0, false},
        StatementCase{"MATCH WEIGHT 12", K::Weight, "", 2, 2, false},
        StatementCase{"MATCH WEIGHT", K::Weight, "", 0, 0, true},
        StatementCase{"MATCH WEIGHT five", K::Weight, "", 0, 0, true},
        StatementCase{"MATCH CATEGORY \"Networking\"", K::Category, "Networking", 0, 0, false},
        StatementCase{"match category >Net Works<", K::Category, "Net Works", 0, 0, false},
        StatementCase{"MATCH CATEGORY \" padded \"", K::Category, " padded ", 0, 0, false},
        StatementCase{"MATCH CATEGORY \"\"", K::Category, "", 0, 0, false},
        StatementCase{"MATCH CATEGORY \"ALL\"", K::Category, "ALL", 0, 0, false},
        // the character after the keyword is skipped whatever it is
        StatementCase{"MATCH CATEGORYx'Security'", K::Category, "Security", 0, 0, false},
        StatementCase{"MATCH CATEGORY \"", K::Category, "", 0, 0, true},
        StatementCase{"MATCH CATEGORY", K::Category, "", 0, 0, true},
        StatementCase{"MATCH QUESTION \"qid000123\"", K::Question, "qid000123", 0, 0, false},
        StatementCase{"MATCH ANSWER 'router'", K::Answer, "router", 0, 0, false},
        StatementCase{"MATCH ANSWER", K::Answer, "", 0, 0, true},
        StatementCase{"MATCH SCRIPTTAG \"<MISSED ONLY>\"", K::ScriptTag, "<MISSED ONLY>", 0, 0, false},
        StatementCase{"MATCH SCRIPTTAG \"\xE9t\xE9\x80\"", K::ScriptTag, "\xE9t\xE9\x80", 0, 0, false},
        StatementCase{"USE 5", K::Use, "5", 0, 0, false},
        StatementCase{"use  7", K::Use, " 7", 0, 0, false},
        StatementCase{"Use ALL", K::Use, "ALL", 0, 0, false},
        StatementCase{"USE", K::Use, "", 0, 0, false},
        StatementCase{"USER 5", K::Use, " 5", 0, 0, false},
        StatementCase{"", K::Ignored, "", 0, 0, false},
        StatementCase{"# a note", K::Ignored, "", 0, 0, false},
        StatementCase{"MATCH COLOUR \"red\"", K::Ignored, "", 0, 0, false},
        StatementCase{"\tUSE 5", K::Ignored, "", 0, 0, false},  // only blanks are trimmed
        StatementCase{std::string("US\0E 5", 6), K::Ignored, "", 0, 0, false}),
    quiz::testing::numberedBy([](const StatementCase& c) { return c.line; }));

TEST(RulesLines, SplitAsATextFileReads) {
  using V = std::vector<std::string>;
  // CR LF, LF and CR alone each end a line. A break at the very end ends the last line without
  // starting another, so only a second break gives an empty line. NUL bytes stay inside their
  // line.
  EXPECT_EQ(rulesLines("RULE\r\nUSE 5\r\n"), (V{"RULE", "USE 5"}));
  EXPECT_EQ(rulesLines("RULE\nUSE 5"), (V{"RULE", "USE 5"}));
  EXPECT_EQ(rulesLines("RULE\rUSE 5\r\n\r\n"), (V{"RULE", "USE 5", ""}));
  EXPECT_EQ(rulesLines(""), V{});
  EXPECT_EQ(rulesLines("\r\n"), V{""});
  EXPECT_EQ(rulesLines(std::string("a\0b\n", 4)), V{std::string("a\0b", 3)});
  // RS.tmp holds the text and one more CR LF, so a text ending in CR LF reads one empty line more
  EXPECT_EQ(rulesLines(rulesFileText("RULE 10\r\nuse ALL\r\n")), (V{"RULE 10", "use ALL", ""}));
  EXPECT_EQ(rulesLines(rulesFileText("")), V{""});
}

// match holds the line expected between RULE 10 and the use line, or std::nullopt when
// translatePreset must return no script.
struct PresetCase {
  std::string name;
  std::optional<std::string> match;  // "" for no match line
};

class PresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetTest, TranslatesToItsScript) {
  const PresetCase& c = GetParam();
  const auto script = translatePreset(c.name, "ALL");
  if (!c.match) {
    EXPECT_FALSE(script.has_value()) << c.name;
    return;
  }
  ASSERT_TRUE(script.has_value()) << c.name;
  const std::string middle = c.match->empty() ? "" : *c.match + "\r\n";
  // Every script is RULE 10, then the optional match line, then use followed directly by the count
  // text, with each line ending in CR LF.
  EXPECT_EQ(*script, "RULE 10\r\n" + middle + "use ALL\r\n");
}

// Only an empty name, or the whole any-category name in any letter case, gives no match line.
// After Questions from, spelled exactly, the rest of the name becomes a category between > and <,
// even any category or nothing. Some names are recognised by their start alone, such as Easy Qx
// and Balance Medium2 Questions.
INSTANTIATE_TEST_SUITE_P(
    Names, PresetTest,
    ::testing::Values(PresetCase{"", ""}, PresetCase{"Questions from any category or weight", ""},
                      PresetCase{"QUESTIONS FROM ANY CATEGORY OR WEIGHT", ""},
                      PresetCase{"Questions from Networking", "match category >Networking<"},
                      PresetCase{"Questions from any category", "match category >any category<"},
                      PresetCase{"Questions from", "match category ><"},
                      PresetCase{"questions from Networking", std::nullopt},  // prefixes are exact
                      PresetCase{"Medium Questions", "match weight range 4-6"},
                      PresetCase{"Hard Questions", "match weight range 7-9"},
                      PresetCase{"Easy/Medium Questions", "match weight range 1-6"},
                      PresetCase{"Medium/Hard Questions", "match weight range 4-9"},
                      PresetCase{"Balance Medium1", "match weight range 2-8"},
                      PresetCase{"Balance Medium2 Questions", "match weight range 3-7"},
                      PresetCase{"Balanced Easy", "match weight range 1-7"},
                      PresetCase{"Balanced Hard", "match weight range 3-9"},
                      PresetCase{"Only weight 5 questions", "match weight 5"},
                      PresetCase{"Only weight", "match weight "},
                      PresetCase{"Easy Questions", "match weight range 1-3"},
                      PresetCase{"Easy Qx", "match weight range 1-3"},
                      PresetCase{"Balance Medium3", std::nullopt},
                      PresetCase{"Everything", std::nullopt}),
    quiz::testing::numberedBy([](const PresetCase& c) { return c.name; }));

TEST(Preset, CarriesTheCountText) {
  // The count text is appended after use unchanged, so " 5" gives two blanks.
  EXPECT_EQ(*translatePreset("Hard Questions", " 5"), "RULE 10\r\nmatch weight range 7-9\r\nuse  5\r\n");
}

TEST(Preset, OnlyWeightWithoutItsDigitStopsAtThatLine) {
  // Only weight yields the line match weight with nothing after its blank, which parseStatement
  // reports as a problem.
  const auto lines = rulesLines(*translatePreset("Only weight", "ALL"));
  EXPECT_FALSE(parseStatement(lines[1]).problem.empty());
}

TEST(Progress, MakingTestShowsTwoBlanksAndTheWholePercent) {
  // Two blanks follow the colon and the percentage is whole, so 1 of 3 gives 33.
  EXPECT_EQ(makingTestMessage(0, 4), "Making Test:  0% done");
  EXPECT_EQ(makingTestMessage(1, 3), "Making Test:  33% done");
  EXPECT_EQ(makingTestMessage(4, 4), "Making Test:  100% done");
}

}  // namespace
}  // namespace quiz::assembly
