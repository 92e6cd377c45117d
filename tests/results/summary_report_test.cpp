/*
 * Checks the plain-text summary report and the score rules behind it. buildSummaryReport turns a
 * Sitting, a test name and ScoreFigures into CRLF text plus per-category totals, reporting
 * progress through an optional callback; custom text replaces all of it. Separate parameterised
 * suites pin down how a hidden part is cut from a typed key and how the two grades and the bar
 * widths follow from the figures. Expected strings are compared whole, so every tab and space in
 * them matters.
 */
#include "results/summary_report.h"

#include <gtest/gtest.h>

#include "results/score_figures.h"
#include "results_fixture.h"
#include "support/param_names.h"

namespace quiz::results {
namespace {

using namespace testing;

// In order: the exact running score, the whole score, the passing score and the maximum score as
// text.
ScoreFigures figures(float score, long long whole, std::string passing, std::string max) {
  return {score, whole, std::move(passing), std::move(max)};
}

// Categories are grouped by exact name in order of first appearance: "Net" and "net" stay apart,
// and the empty category is a group of its own. The weight-0 question 5 still counts in "Net" but
// is not listed as missed. The partial answer adds 125 points to "net" without counting as
// correct.
TEST(SummaryReport, ListsScoreLinesCategoriesAndMissedQuestions) {
  SittingData d;
  d.questions = {
      choiceQuestion("1", "Sub Net", "What is <b>?", {"a < b & c", "x|y \xE9"}, "B"),
      typedQuestion("2", "Net", "Capital?", "$Par\r\n*Paris*Paname\r\n#HIDDEN secret"),
      choiceQuestion("3", "", "Empty category", {"yes", "no"}, "A"),
      choiceQuestion("4", "net", "Case differs", {"one", "two", "three"}, "AC"),
      choiceQuestion("5", "Net", "Unscored", {"p", "q"}, "A"),
  };
  d.questions[0].explanation = "Because\r\nreasons";
  d.questions[4].weight = "0";
  d.answers = {answer(AnswerStatus::Incorrect, 250, "A"), answer(AnswerStatus::Incorrect, 250),
               answer(AnswerStatus::Correct, 250, "A"), answer(AnswerStatus::Partial, 250, "A"),
               answer(AnswerStatus::Incorrect, 0, "B")};
  d.answers[3].partialValue = "3";
  Sitting s = d.sitting();
  std::vector<std::string> progress;
  // The callback receives every progress message in order.
  const SummaryReport r =
      buildSummaryReport(s, "My Test", figures(375, 375, "700", "1000"), "", [&](const std::string& t) { progress.push_back(t); });

  const std::string expected =
      "My Test\r\n\r\n"
      "Questions: \t5\r\n"
      "Passing Score: \t700\r\n"
      "Your Score: \t375\r\n"
      "Grade: \t\tFAIL\r\n\r\n"
      "Score Results by Category:\r\n"
      "Sub Net\t\t0 of 1 correct. (0 points)\r\n"
      "Net\t\t0 of 2 correct. (0 points)\r\n"
      "\t\t1 of 1 correct. (250 points)\r\n"
      "net\t\t0 of 1 correct. (125 points)\r\n"
      "\r\n"
      "Here are the questions you answered incorrectly.\r\n\r\n"
      "1) What is <b>?\r\n\r\n(A) a < b & c\r\n(B) x|y \xE9\r\n\r\nYou chose : (A) \tCorrect Choices : (B) \r\n"
      "\r\nBecause\r\nreasons\r\n\r\n"
      // The key as a student reads it: its lines without the matching rules' characters.
      "2) Capital?\r\n\r\n\r\nYou chose : \"[No Answer Given]\"\r\nCorrect Choice : \"Par\r\nParis or Paname\"\r\n\r\n"
      "4) Case differs\r\n\r\n(A) one\r\n(B) two\r\n(C) three\r\n\r\nYou chose : (A) \tCorrect Choices : (A) (C) \r\n\r\n";
  // Missed questions list the options, the letters chosen and the correct letters, then the
  // explanation. For the typed question, the missing answer reads "[No Answer Given]".
  EXPECT_EQ(r.text, expected);
  ASSERT_EQ(r.categories.size(), 4u);
  // The third group by first appearance is question 3's empty category.
  EXPECT_EQ(r.categories[2].name, "");
  // The never-written typed answer stays stored for the log and the documents.
  ASSERT_TRUE(d.answers[1].answerText.has_value());
  EXPECT_EQ(*d.answers[1].answerText, kNoAnswerGiven);
  // Two messages besides the one per question; only the first and last are checked.
  ASSERT_EQ(progress.size(), 2u + 5u);
  EXPECT_EQ(progress.front(), "Gathering Report Data ...");
  EXPECT_EQ(progress.back(), "Generating Report: 5 of 5");
}

TEST(SummaryReport, AllCorrectEndsWithTheSentenceAndListsNothing) {
  SittingData d;
  d.questions = {choiceQuestion("1", "A", "q1", {"x", "y"}, "A"), choiceQuestion("2", "A", "q2", {"x", "y"}, "A"),
                 choiceQuestion("3", "A", "q3", {"x", "y"}, "A")};
  const float third = 1000.0f / 3.0f;
  d.answers = {answer(AnswerStatus::Correct, third, "A"), answer(AnswerStatus::Correct, third, "A"),
               answer(AnswerStatus::Correct, third, "A")};
  Sitting s = d.sitting();
  // The running score of three thirds lands a hair below 1000; the shown score is the total.
  const SummaryReport r = buildSummaryReport(s, "T", figures(999.9999f, 1000, "1000", "1000"), "");
  EXPECT_NE(r.text.find("Your Score: \t1000\r\nGrade: \t\tPASS"), std::string::npos);
  EXPECT_NE(r.text.find("A\t\t3 of 3 correct. (1000 points)"), std::string::npos);
  // The closing sentence ends the text with no CRLF after it.
  const std::string tail = "\r\nYou answered all questions correctly.";
  EXPECT_EQ(r.text.substr(r.text.size() - tail.size()), tail);
}

TEST(SummaryReport, CustomTextReplacesTheReportAndGathersNoCategories) {
  SittingData d;
  d.questions = {choiceQuestion("1", "A", "q1", {"x"}, "A")};
  d.answers = {answer(AnswerStatus::Incorrect, 10)};
  Sitting s = d.sitting();
  // With custom text the report is that text alone, and no category totals are gathered.
  const SummaryReport r = buildSummaryReport(s, "T", figures(0, 0, "1", "1000"), "Custom text");
  EXPECT_EQ(r.text, "Custom text");
  EXPECT_TRUE(r.categories.empty());
}

TEST(SummaryReport, ResolvesTextsAndSkipsAnEmptyExplanation) {
  SittingData d;
  // The question text resolves to "(file)" and the explanation to nothing. The explanation block
  // is then left out, and "You chose : " is followed by just the tab.
  d.questions = {choiceQuestion("1", "A", "\\\\file:q.txt", {"x", "y"}, "B")};
  d.questions[0].explanation = "\\\\blank:";
  d.answers = {answer(AnswerStatus::Incorrect, 10, "")};
  Sitting s = d.sitting();
  const SummaryReport r = buildSummaryReport(s, "T", figures(0, 0, "1", "1000"), "");
  EXPECT_NE(r.text.find("1) (file)\r\n\r\n(A) x\r\n(B) y\r\n\r\nYou chose : \tCorrect Choices : (B) \r\n\r\n"),
            std::string::npos);
}

struct HiddenCase {
  std::string key, shown;
};
class HiddenCut : public ::testing::TestWithParam<HiddenCase> {};
// The two characters before "#HIDDEN" are cut with it, normally the CRLF. With fewer than two
// before it, nothing is left. The match is case-sensitive, so "abc#HIDDEN" gives "a" and "#hidden"
// is kept.
TEST_P(HiddenCut, CutsBeforeTheTwoCharactersAheadOfTheMarker) {
  EXPECT_EQ(keyWithoutHidden(GetParam().key), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Keys, HiddenCut,
                         ::testing::Values(HiddenCase{"Paris", "Paris"}, HiddenCase{"Paris\r\n#HIDDEN x", "Paris"},
                                           HiddenCase{"#HIDDEN", ""}, HiddenCase{"a#HIDDEN", ""},
                                           HiddenCase{"ab#HIDDEN", ""}, HiddenCase{"abc#HIDDEN", "a"},
                                           HiddenCase{"x #hidden", "x #hidden"}),
    quiz::testing::numberedBy([](const HiddenCase& c) { return c.key; }));

struct FigureCase {
  float score;
  long long whole;
  std::string passing, max;
  std::string grade, reportGrade;
  int myBar, passingBar;
};
class ScoreFigureRules : public ::testing::TestWithParam<FigureCase> {};
// gradeLabel compares the whole score with the passing score, while reportGrade uses the exact
// score. That is why 70.5 with a whole score of 70 against 70.2 fails one and passes the other. A
// full score draws a 4500-twip bar, and an empty or zero maximum is treated as 1000.
TEST_P(ScoreFigureRules, VerdictsAndBars) {
  const FigureCase& c = GetParam();
  const ScoreFigures f{c.score, c.whole, c.passing, c.max};
  EXPECT_EQ(gradeLabel(f), c.grade);
  EXPECT_EQ(reportGrade(f), c.reportGrade);
  EXPECT_EQ(barWidth(f.exactScore(), f), c.myBar);
  EXPECT_EQ(barWidth(f.passing(), f), c.passingBar);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreFigureRules,
    ::testing::Values(FigureCase{1000, 1000, "700", "1000", "PASS", "PASS", 4500, 3150},
                      FigureCase{700, 700, "700", "1000", "PASS", "PASS", 3150, 3150},  // equal is a pass
                      FigureCase{699.5f, 699, "700", "1000", "FAIL", "FAIL", 3148, 3150},
                      FigureCase{70.5f, 70, "70.2", "100", "FAIL", "PASS", 3172, 3159},  // the two rules differ
                      FigureCase{100, 100, "70", "100", "PASS", "PASS", 4500, 3150},    // 100-point scale
                      FigureCase{500, 500, "700", "", "FAIL", "FAIL", 2250, 3150},       // empty total: 1000
                      FigureCase{500, 500, "700", "0", "FAIL", "FAIL", 2250, 3150},      // zero total: 1000
                      FigureCase{150, 150, "200", "300", "FAIL", "FAIL", 2025, 2700}),
    quiz::testing::numberedBy([](const FigureCase& c) { return c.grade + " " + quiz::testing::numbersOf(c.whole) + " of " + c.max + " pass " + c.passing; }));  // 1000/300 rounds to 3

TEST(ScoreFigureLines, TextsOfTheWindow) {
  const ScoreFigures f{850.7f, 850, "700", "1000"};
  // The whole score 850 is printed, not 850.7, and the two labels are padded differently.
  EXPECT_EQ(myScoreLine(f), "Your Score          850");
  EXPECT_EQ(passingScoreLine(f), "Passing score     700");
  EXPECT_EQ(resultHeaderLine(""), "Test Results :  Student");
  EXPECT_EQ(resultHeaderLine("Ann"), "Test Results :  Ann");
  // The date and elapsed time are joined by twelve spaces.
  EXPECT_EQ(infoLine("1/2/2026", "0:05:09"), "Date :  1/2/2026            Elapsed Time :  0:05:09");
}

}  // namespace
}  // namespace quiz::results
