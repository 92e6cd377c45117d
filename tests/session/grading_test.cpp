/*
 * Tests the scoring rules on their own, with no session or files involved. The cases cover how a
 * test's total points are shared across weight levels and how choice and typed answers are graded
 * against a key. They also cover how a running total is kept and how scores and keys are turned
 * into text. Most cases are parameterised tables named through numberedBy, so a failing row can be
 * found by its text.
 */
#include "session/grading.h"

#include <gtest/gtest.h>

#include <random>

#include "session/question_rules.h"
#include "session_fixture.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using grading::keyLineMatches;
using grading::typedAnswerMatches;

// Eight questions at 83.33 and two at 166.67 add up to 1000. Level 9 is worth twice level 5, level
// 1 half and level 4 seven-eighths, and level 0 gets nothing. The returned vector is indexed by
// level.
TEST(PointValues, LevelsShareTheTotalByTheirFactors) {
  // 8 questions of level 5 and 2 of level 9: C = 12000.
  std::vector<int> levels(8, 5);
  levels.push_back(9);
  levels.push_back(9);
  const auto v = grading::pointValues(1000, levels);
  EXPECT_FLOAT_EQ(v[5], 83.333336f);
  EXPECT_FLOAT_EQ(v[9], 166.66667f);
  EXPECT_FLOAT_EQ(v[1], 83.333336f * 0.5f);
  EXPECT_FLOAT_EQ(v[4], 83.333336f * 0.875f);
  EXPECT_EQ(v[0], 0.0f);
}

// With every question at level 0 there is nothing to share the total over, so every level is worth
// 0.
TEST(PointValues, NoScoredQuestionGivesZeroEverywhere) {
  const auto v = grading::pointValues(1000, {0, 0, 0});
  for (float x : v) EXPECT_EQ(x, 0.0f);
}

// Text that does not read as a positive number, including "0", falls back to 1000.
TEST(PointValues, TotalPointsZeroOrEmptyMeansThousand) {
  EXPECT_EQ(grading::effectiveTotalPoints(""), 1000);
  EXPECT_EQ(grading::effectiveTotalPoints("0"), 1000);
  EXPECT_EQ(grading::effectiveTotalPoints("abc"), 1000);
  EXPECT_EQ(grading::effectiveTotalPoints("100"), 100);
}

struct LevelCase {
  const char* text;
  int level;
};
class WeightLevel : public ::testing::TestWithParam<LevelCase> {};
// Only a number from 0 to 9 is a level. Out-of-range, negative, empty or non-numeric text gives 0,
// while a trailing blank is accepted ("5 " gives 5).
TEST_P(WeightLevel, OutsideZeroToNineCountsAsZero) {
  EXPECT_EQ(rules::weightLevel(GetParam().text), GetParam().level);
}
INSTANTIATE_TEST_SUITE_P(Table, WeightLevel,
                         ::testing::Values(LevelCase{"0", 0}, LevelCase{"1", 1}, LevelCase{"9", 9},
                                           LevelCase{"10", 0}, LevelCase{"-1", 0}, LevelCase{"", 0},
                                           LevelCase{"x", 0}, LevelCase{"5 ", 5}, LevelCase{"99", 0}),
    quiz::testing::numberedBy([](const LevelCase& c) { return std::string(c.text); }));

// Only the exact texts "1" to "6" give a factor. Anything else, decimals included, gives 0.
TEST(PartialFactor, SixLevelsAndNothingElse) {
  const std::vector<std::pair<const char*, double>> table = {
      {"1", 0.2}, {"2", 0.33}, {"3", 0.5}, {"4", 0.66}, {"5", 0.75}, {"6", 1.0},
      {"0", 0.0}, {"7", 0.0},  {"", 0.0},  {"2.5", 0.0}, {"abc", 0.0}};
  for (const auto& [text, factor] : table) EXPECT_EQ(grading::partialFactor(text), factor) << text;
}

struct ChoiceCase {
  const char* correct;  // correct letters
  const char* ticked;
  AnswerStatus status;
};
class ChoiceGrading : public ::testing::TestWithParam<ChoiceCase> {};
// Turns the letter strings into eight per-letter correct flags ("1" or "0") and tick states, from
// A to H.
TEST_P(ChoiceGrading, CorrectPartialIncorrect) {
  std::array<std::string, 8> flags;
  std::array<bool, 8> ticked{};
  for (size_t i = 0; i < 8; ++i) {
    flags[i] = std::string(GetParam().correct).find(static_cast<char>('A' + i)) != std::string::npos ? "1" : "0";
    ticked[i] = std::string(GetParam().ticked).find(static_cast<char>('A' + i)) != std::string::npos;
  }
  EXPECT_EQ(grading::gradeChoices(flags, ticked), GetParam().status);
}
// Correct needs the ticks to equal the correct set exactly. A non-empty tick set strictly inside
// the correct set is Partial, and any wrong tick, or no tick when letters are correct, is
// Incorrect. A question with no correct letters is Correct only when nothing is ticked.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceGrading,
    ::testing::Values(ChoiceCase{"AC", "AC", AnswerStatus::Correct}, ChoiceCase{"AC", "A", AnswerStatus::Partial},
                      ChoiceCase{"AC", "AB", AnswerStatus::Incorrect}, ChoiceCase{"AC", "", AnswerStatus::Incorrect},
                      ChoiceCase{"AC", "ABC", AnswerStatus::Incorrect}, ChoiceCase{"B", "B", AnswerStatus::Correct},
                      ChoiceCase{"B", "A", AnswerStatus::Incorrect}, ChoiceCase{"", "", AnswerStatus::Correct},
                      ChoiceCase{"", "H", AnswerStatus::Incorrect},
                      ChoiceCase{"ABCDEFGH", "ABCDEFG", AnswerStatus::Partial}),
    quiz::testing::numberedBy([](const ChoiceCase& c) { return std::string(c.correct) + " ticked " + c.ticked; }));

struct KeyCase {
  const char* line;
  const char* answer;
  bool matches;
};
class KeyLine : public ::testing::TestWithParam<KeyCase> {};
// The answer is the first argument and the key line the second.
TEST_P(KeyLine, PrefixRules) {
  EXPECT_EQ(keyLineMatches(GetParam().answer, GetParam().line), GetParam().matches)
      << "line '" << GetParam().line << "' answer '" << GetParam().answer << "'";
}
// The first character of a line picks the rule: none means whole-answer case-blind equality, !
// exact, @ contains, $ begins and & ends, all case-blind, and * a list of trimmed alternatives. ^
// is a case-kept pattern in which # is a digit, ? one character, * any run and [a-c] or [!a-c] a
// class. A rule character alone accepts the empty answer, or any answer for @, $ and &, except
// "*".
INSTANTIATE_TEST_SUITE_P(
    Table, KeyLine,
    ::testing::Values(
        // plain: equal ignoring case
        KeyCase{"Paris", "paris", true}, KeyCase{"Paris", "Pari", false}, KeyCase{"Paris", "Paris x", false},
        KeyCase{"\xC4rger", "\xE4rger", true},
        // ! exact
        KeyCase{"!Paris", "Paris", true}, KeyCase{"!Paris", "paris", false}, KeyCase{"!", "", true},
        KeyCase{"!", "x", false},
        // @ contains
        KeyCase{"@france", "southern France", true}, KeyCase{"@france", "Fran", false}, KeyCase{"@", "", true},
        KeyCase{"@", "anything", true},
        // $ begins
        KeyCase{"$net", "Network", true}, KeyCase{"$net", "subnet", false}, KeyCase{"$", "x", true},
        // & ends
        KeyCase{"&ing", "RUNNING", true}, KeyCase{"&ing", "ingot", false}, KeyCase{"&", "x", true},
        KeyCase{"&longer", "ger", false},
        // * any item
        KeyCase{"*colour*color", "Color", true}, KeyCase{"*colour*color", "COLOUR", true},
        KeyCase{"*colour*color", "colr", false}, KeyCase{"* red * green ", "green", true}, KeyCase{"*", "", false},
        // ^ wildcard, case kept
        KeyCase{"^A#?", "A1x", true}, KeyCase{"^A#?", "a1x", false}, KeyCase{"^A#?", "AXx", false},
        KeyCase{"^[a-c]*", "banana", true}, KeyCase{"^[!a-c]*", "banana", false}, KeyCase{"^", "", true},
        // empty line matches nothing
        KeyCase{"", "", false}, KeyCase{"", "x", false}),
    quiz::testing::numberedBy([](const KeyCase& c) { return std::string(c.line) + " answer " + c.answer; }));

// Each key line is trimmed and tried, and the result is the number of lines that accept the
// answer. Blank lines accept nothing, and "Paris, France" counts once, through the @france line.
TEST(TypedAnswer, EveryKeyLineCountsTrimmedOnBothSides) {
  const std::string key = "Paris\r\n @france \r\n\r\n";
  EXPECT_EQ(typedAnswerMatches("  paris ", key), 1);
  EXPECT_EQ(typedAnswerMatches("southern France", key), 1);
  EXPECT_EQ(typedAnswerMatches("Paris, France", key), 1);
  EXPECT_EQ(typedAnswerMatches("Pari", key), 0);
  EXPECT_EQ(typedAnswerMatches("", key), 0);
  EXPECT_EQ(typedAnswerMatches("france", "@fr\n$FRA\r&ce"), 3);  // any line break separates lines
}

// Each drop-down value is trimmed and the values are joined with commas, keeping empty ones. The
// key must therefore list the values in the same order.
TEST(TypedAnswer, JoinedDropDownAnswer) {
  EXPECT_EQ(rules::joinedAnswer({" Red ", "Green", "Blue "}), "Red,Green,Blue");
  EXPECT_EQ(rules::joinedAnswer({"Red", "", "Blue"}), "Red,,Blue");
  EXPECT_EQ(rules::joinedAnswer({}), "");
  EXPECT_EQ(typedAnswerMatches("Red,Green,Blue", "red,green,blue"), 1);
  EXPECT_EQ(typedAnswerMatches("Red,Blue,Green", "red,green,blue"), 0);
}

// Random edits with a fixed seed. After every edit the running total must equal, bit for bit, a
// fresh sum of all contributions in question order, each added in double and rounded back to
// float. The total therefore cannot depend on the order the edits came in.
TEST(RunningScore, EqualsAFreshSumInQuestionOrderAfterEveryChange) {
  std::mt19937 random(7);
  const size_t n = 60;
  grading::RunningScore score;
  score.reset(n);
  std::vector<double> contributions(n, 0.0);
  for (int step = 0; step < 2000; ++step) {
    const size_t i = random() % n;
    const int kind = static_cast<int>(random() % 3);
    // A contribution is zero, a full 333.33334, or that value times 0.33.
    contributions[i] = kind == 0 ? 0.0 : kind == 1 ? 333.33334f : 333.33334f * 0.33;
    score.set(i, contributions[i]);
    float fresh = 0.0f;
    for (double c : contributions) fresh = static_cast<float>(static_cast<double>(fresh) + c);
    ASSERT_EQ(score.total(), fresh) << "step " << step;
  }
}

TEST(ShownScore, PerfectSittingShowsTheTotal) {
  // Three level-5 questions of 1000 points: 333.33334 each; the sum rounds below 1000.
  const auto v = grading::pointValues(1000, {5, 5, 5});
  grading::RunningScore score;
  score.reset(3);
  for (size_t i = 0; i < 3; ++i) score.set(i, v[5]);
  // The all-correct flag lets a sum that falls just short of the total show as the total. Without
  // the flag the score is cut down (999.9 shows 999), and a zero sum stays 0. The bar is score
  // over total of 1330, so 500 of 1000 gives 665.
  EXPECT_EQ(grading::shownScore(score.total(), true, 1000), 1000);
  EXPECT_EQ(grading::shownScore(999.9f, false, 1000), 999);
  EXPECT_EQ(grading::shownScore(0.0f, true, 1000), 0);  // all correct but worth nothing
  EXPECT_EQ(grading::scoreText(850, 1000), "Score: 850/1000");
  EXPECT_EQ(grading::scoreBarWidth(500, 1000), 665);
  EXPECT_EQ(grading::scoreBarWidth(1000, 1000), 1330);
}

// Non-negative values get a leading blank where a negative value carries its sign. At most seven
// significant digits are shown, with no zero before the decimal point.
TEST(SingleText, SevenDigitsWithLeadingBlank) {
  EXPECT_EQ(grading::singleText(850.0f), " 850");
  EXPECT_EQ(grading::singleText(0.0f), " 0");
  EXPECT_EQ(grading::singleText(333.33334f), " 333.3333");
  EXPECT_EQ(grading::singleText(0.5f), " .5");
  EXPECT_EQ(grading::singleText(-2.5f), "-2.5");
}

TEST(OnScore, OperatorInNinthCharacterNumberFromTenth) {
  const std::vector<std::string> lines = {"onscore = 500", "message x", "end onscore", "onscore > 400",
                                          "OnScore < 600", "onscore>400",  "onscore = 500.5", "  onscore = 500",
                                          "onscore ! 500"};
  EXPECT_EQ(grading::onScoreBlocks(lines, 500.0f), (std::vector<size_t>{0, 3, 4}));
  EXPECT_EQ(grading::onScoreBlocks(lines, 300.0f), (std::vector<size_t>{4}));
}

struct PromptCase {
  const char* kind;
  const char* correct;
  const char* weight;
  const char* bestN;
  const char* prompt;
  int required;
};
class Prompt : public ::testing::TestWithParam<PromptCase> {};
// Kind "3" builds a typed question; any other kind builds a choice question with the given kind
// and weight.
TEST_P(Prompt, TextAndRequiredSelections) {
  const PromptCase& c = GetParam();
  QuestionRecord q = std::string(c.kind) == "3" ? testing::typedQuestion("1", "key", c.weight)
                                                 : testing::choiceQuestion("1", c.correct, c.weight, c.kind);
  EXPECT_EQ(rules::promptText(q, c.bestN), c.prompt);
  EXPECT_EQ(rules::requiredSelections(q, c.bestN), c.required);
}
// With bestN "1" the prompt names the number of correct letters; with "0" or empty it asks for all
// correct choices. The required count varies: "0" requires none, empty requires every correct
// letter, and kind "2" requires one whatever the prompt says. Weights "0" and "12" give an empty
// prompt but still require 2, and kind "7" acts like kind "1".
INSTANTIATE_TEST_SUITE_P(
    Table, Prompt,
    ::testing::Values(PromptCase{"1", "A", "5", "1", "Mark the best choice.", 1},
                      PromptCase{"1", "AC", "5", "1", "Mark the best 2 choices.", 2},
                      PromptCase{"1", "AC", "5", "0", "Mark all correct choices.", 0},
                      PromptCase{"1", "ABC", "5", "", "Mark all correct choices.", 3},
                      PromptCase{"2", "AC", "5", "1", "Mark the best 2 choices.", 1},
                      PromptCase{"2", "AC", "5", "0", "Mark all correct choices.", 1},
                      PromptCase{"1", "AC", "0", "1", "", 2}, PromptCase{"1", "AC", "12", "1", "", 2},
                      PromptCase{"3", "", "5", "1", "Enter the correct answer.", 0},
                      PromptCase{"7", "B", "5", "1", "Mark the best choice.", 1}),
    quiz::testing::numberedBy([](const PromptCase& c) { return std::string(c.kind) + " " + c.correct + " best " + c.bestN; }));

// Choice answers list each correct letter with its option text, one line each.
TEST(CorrectAnswers, ChoiceLinesAndTypedKeyWithHiddenPart) {
  QuestionRecord q = testing::choiceQuestion("1", "AC");
  EXPECT_EQ(rules::correctAnswersText(q, true), "(A) Option A\r\n(C) Option C\r\n");
  // The key is shown as a student reads it: the marker line and the rules' characters go.
  QuestionRecord t = testing::typedQuestion("2", "!Paris\r\n#HIDDEN\r\n@france");
  // With the flag true, everything from the #HIDDEN line on is dropped; with it false, only the
  // marker line goes. A key that starts with the marker leaves empty quotes.
  EXPECT_EQ(rules::correctAnswersText(t, true), "\"Paris\"\r\n");
  EXPECT_EQ(rules::correctAnswersText(t, false), "\"Paris\r\nfrance\"\r\n");
  QuestionRecord h = testing::typedQuestion("3", "#HIDDEN x");
  EXPECT_EQ(rules::correctAnswersText(h, true), "\"\"\r\n");
}

// What a student reads of a key, and the first answer Show Answers types: every line's rule
// character goes, a "*" list reads as alternatives, lines that accept nothing are left out.
struct ReadableCase {
  const char* name;
  std::string key, readable, first;
};
class ReadableKey : public ::testing::TestWithParam<ReadableCase> {};
TEST_P(ReadableKey, ShowsAnswersWithoutTheKeySyntax) {
  const ReadableCase& c = GetParam();
  EXPECT_EQ(grading::readableKey(c.key), c.readable);
  EXPECT_EQ(grading::firstReadableAnswer(c.key), c.first);
  // Whatever is shown first is itself a right answer, unless the line is a pattern.
  if (!c.first.empty() && c.key.find('^') == std::string::npos) {
    EXPECT_GT(grading::typedAnswerMatches(c.first, c.key), 0);
  }
}
// In "lone LF and blanks" lines split on a bare line feed and are trimmed, and a bare "@" shows
// nothing. List items are joined with "or", and only the first is typed.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadableKey,
    ::testing::Values(ReadableCase{"plain", "Paris", "Paris", "Paris"},
                      ReadableCase{"every rule", "!Paris\r\n@france\r\n$Par\r\n&ris\r\n^P#?",
                                   "Paris\r\nfrance\r\nPar\r\nris\r\nP#?", "Paris"},
                      ReadableCase{"list", "*colour * color*", "colour or color", "colour"},
                      ReadableCase{"hidden line and after", "Paris\r\n#HIDDEN\r\n@paree", "Paris\r\nparee", "Paris"},
                      ReadableCase{"lone LF and blanks", "  $Par \n\n@\n", "Par", "Par"},
                      ReadableCase{"nothing readable", "@\r\n*\r\n", "", ""}),
    quiz::testing::numberedBy([](const ReadableCase& c) { return std::string(c.name); }));

}  // namespace
}  // namespace quiz
