#include "results/report_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "results_fixture.h"
#include "support/recording_surface.h"

namespace quiz::results {
namespace {

using namespace testing;
using textview::RecordingSurface;
using Op = RecordingSurface::Op;

// A paper of 12240 x 15840 twips with a printable width of 11520; a point is 20 twips, so a 10-point
// character is 100 twips wide and its line 300 high. Pages are recorded one after another.
class RecordingPrinter : public PrintDevice {
 public:
  RecordingPrinter() : page_(11520, 15120, 20) {}
  textview::DrawingSurface& surface() override { return page_; }
  double pageWidth() const override { return 12240; }
  double pageHeight() const override { return 15840; }
  void newPage() override {
    pages.push_back(page_.ops);
    page_.ops.clear();
    page_.currentX = page_.currentY = 0;
  }
  bool endDocument() override {
    pages.push_back(page_.ops);
    page_.ops.clear();
    ended = true;
    return true;
  }

  std::vector<std::vector<Op>> pages;
  bool ended = false;
  RecordingSurface page_;
};

std::vector<std::string> textsOf(const std::vector<Op>& ops) {
  std::vector<std::string> out;
  for (const Op& op : ops)
    if (op.kind == Op::Kind::Text) out.push_back(op.text);
  return out;
}

const Op* findText(const std::vector<Op>& ops, const std::string& text) {
  for (const Op& op : ops)
    if (op.kind == Op::Kind::Text && op.text == text) return &op;
  return nullptr;
}

TEST(PageSurface, TabsAdvanceToTheNextHalfInch) {
  RecordingSurface page(11520, 15120, 20);
  PageSurface s(page, true);
  s.setFontSize(10);
  EXPECT_DOUBLE_EQ(s.textWidth("ab\tc"), 720 + 100);
  EXPECT_DOUBLE_EQ(s.textWidth("\t\t"), 1440);
  s.drawText(400, 50, "ab\tc");
  ASSERT_EQ(page.ops.size(), 2u);
  EXPECT_DOUBLE_EQ(page.ops[1].x, 400 + 720);
  PageSurface invisible(page, false);
  invisible.drawText(0, 0, "x");
  invisible.drawLine(0, 0, 1, 1, colours::black, 1);
  EXPECT_EQ(page.ops.size(), 2u);
}

TEST(ScoreSheet, PrintsHeadingBoxesBarsAndCategories) {
  RecordingPrinter printer;
  ScoreSheet sheet;
  sheet.testName = "Network Basics";
  sheet.studentName = "";
  sheet.grade = "FAIL";
  sheet.score = 625;
  sheet.passingScore = "700";
  sheet.myBarWidth = 2813;
  sheet.passingBarWidth = 3150;
  sheet.date = "1/2/2026";
  sheet.elapsed = "0:05:09";
  sheet.categories = {{"Sub Net", 1, 2, 250.7}, {"Web", 0, 1, 0}};
  ASSERT_TRUE(printScoreSheet(printer, sheet));
  ASSERT_TRUE(printer.ended);
  ASSERT_EQ(printer.pages.size(), 1u);
  const auto& ops = printer.pages[0];
  const auto texts = textsOf(ops);
  EXPECT_EQ(texts.front(), "Network Basics");
  // The title starts at the wrapped block's top limit of 500, in Tahoma 16 bold.
  EXPECT_DOUBLE_EQ(ops.front().y, 500);
  EXPECT_TRUE(ops.front().font.bold);
  EXPECT_EQ(ops.front().font.size, 16);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Test Results :  Student"), texts.end());
  const Op* verdict = findText(ops, "FAIL");
  ASSERT_NE(verdict, nullptr);
  // Ten tab stops after "Test Results :  Student" (23 characters, 2300 twips, from x = 400).
  EXPECT_DOUBLE_EQ(verdict->x, 400 + 9 * 720.0 + 2880);
  EXPECT_NE(findText(ops, "Your Score :  "), nullptr);
  EXPECT_NE(findText(ops, "625"), nullptr);
  EXPECT_NE(findText(ops, "Passing Score :  "), nullptr);
  EXPECT_NE(findText(ops, "Date :  1/2/2026          Elapsed Time :  0:05:09"), nullptr);
  EXPECT_NE(findText(ops, "Scoring by Objective / Question Category:"), nullptr);
  EXPECT_NE(findText(ops, "Sub Net :  1 of 2 correct (250 points)"), nullptr);
  EXPECT_NE(findText(ops, "Web :  0 of 1 correct (0 points)"), nullptr);

  // The score box: pen width 5; the score text 125 twips below its top.
  const Op* scoreText = findText(ops, "Your Score :  ");
  std::vector<Op> boxLines;
  for (const Op& op : ops)
    if (op.kind == Op::Kind::Line && op.penWidth == 5) boxLines.push_back(op);
  ASSERT_EQ(boxLines.size(), 8u);
  EXPECT_DOUBLE_EQ(scoreText->y, boxLines[0].y + 125);
  EXPECT_DOUBLE_EQ(boxLines[0].x, 400);
  EXPECT_DOUBLE_EQ(boxLines[0].x2, 12240 - 800);
  // The bar: one line per twip from top + 100 to top + 400, from half the page to its share of
  // the scale (2813 / 4500 of 11040 - 6120 = 3075.55), then the scale every 16 twips.
  const double top = boxLines[0].y;
  int bar = 0, scale = 0;
  for (const Op& op : ops) {
    if (op.kind != Op::Kind::Line || op.penWidth != 1 || op.y < top + 100 || op.y > top + 400) continue;
    if (op.x2 == 6120 + 3076) ++bar;
    if (op.x2 == 11040) ++scale;
  }
  EXPECT_EQ(bar, 301);
  EXPECT_EQ(scale, 19);
}

SittingData missedSitting(int count, const std::string& longText) {
  SittingData d;
  for (int i = 1; i <= count; ++i) {
    d.questions.push_back(choiceQuestion(std::to_string(i), "Cat", longText + " " + std::to_string(i), {"one", "two"}, "B"));
    d.questions.back().explanation = "Because.";
    d.answers.push_back(answer(AnswerStatus::Incorrect, 10, "A"));
  }
  return d;
}

TEST(StudyAidReport, PrintsMissedQuestionsWithBoldCorrectAnswersAndPageBreaks) {
  SittingData d = missedSitting(12, "Question");
  d.answers[1].status = AnswerStatus::Correct;  // question 2 is not listed
  Sitting s = d.sitting();
  RecordingPrinter printer;
  ASSERT_TRUE(printStudyAidReport(printer, s, "Net Test", ""));
  ASSERT_GE(printer.pages.size(), 2u);
  for (const auto& page : printer.pages) {
    // Every page starts with the header: test name and "Study Aid Report", Tahoma 13 bold.
    const auto texts = textsOf(page);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Net Test");
    EXPECT_EQ(texts[1], "Study Aid Report");
    for (const Op& op : page) {
      // Nothing is placed below the bottom limit of a block: page height - 1600.
      if (op.kind == Op::Kind::Text) {
        EXPECT_LT(op.y, 15840 - 1600 + 300) << op.text;
      }
    }
  }
  std::vector<std::string> all;
  for (const auto& page : printer.pages)
    for (const auto& t : textsOf(page)) all.push_back(t);
  EXPECT_EQ(std::count(all.begin(), all.end(), "2) Question 2"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), "1) Question 1"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "12) Question 12"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Explanation :"), 11);
  const Op* correct = findText(printer.pages[0], "(B) two");
  ASSERT_NE(correct, nullptr);
  EXPECT_TRUE(correct->font.bold);
  EXPECT_DOUBLE_EQ(correct->x, 1000);  // indented answers
  const Op* wrong = findText(printer.pages[0], "(A) one");
  ASSERT_NE(wrong, nullptr);
  EXPECT_FALSE(wrong->font.bold);
  EXPECT_NE(findText(printer.pages[0], "You chose : (A) "), nullptr);
}

TEST(StudyAidReport, ABlockThatWouldCrossTheBottomStartsANewPage) {
  RecordingPrinter printer;
  ReportPrinter r(printer, PrintSettings::studyAid("T"));
  r.pageHeader();
  SittingData d = missedSitting(1, "Q");
  const double height = r.measureQuestionBlock(d.questions[0], 1, {});
  EXPECT_GT(height, 0);
  // Exactly at the limit the block stays; one twip more and it moves to the next page.
  r.surface().currentY = 15840 - 1600 - height;
  r.questionBlock(d.questions[0], 1, {});
  EXPECT_TRUE(printer.pages.empty());
  // The block's first blank line is in the font the page has now, so measure again.
  r.surface().currentY = 15840 - 1600 - r.measureQuestionBlock(d.questions[0], 1, {}) + 1;
  r.questionBlock(d.questions[0], 1, {});
  ASSERT_EQ(printer.pages.size(), 1u);
  r.finish();
  const auto second = textsOf(printer.pages[1]);
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(second[0], "T");
  EXPECT_EQ(second[1], "Study Aid Report");
  EXPECT_EQ(second[2], "1) Q 1");
}

TEST(StudyAidReport, AnExplanationWithLineBreaksEndsItsLastLine) {
  RecordingPrinter printer;
  QuestionRecord q = choiceQuestion("1", "Geo", "Where?", {"here", "there"}, "A");
  q.explanation = "First line.\r\nSecond line.";
  printSingleQuestion(printer, q, 1, "T", {});
  const auto& ops = printer.pages.at(0);
  const Op* second = findText(ops, "Second line.");
  const Op* category = findText(ops, "Category :");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(category, nullptr);
  EXPECT_GT(category->y, second->y);
  EXPECT_GT(findText(ops, "Geo")->y, category->y);
}

TEST(StudyAidReport, CustomTextIsPrintedInstead) {
  SittingData d = missedSitting(3, "Q");
  Sitting s = d.sitting();
  RecordingPrinter printer;
  printStudyAidReport(printer, s, "T", "My own words");
  const auto texts = textsOf(printer.pages.at(0));
  EXPECT_EQ(texts, (std::vector<std::string>{"T", "Study Aid Report", "My own words"}));
}

TEST(SingleQuestion, TitleRuleAndEquation) {
  RecordingPrinter printer;
  QuestionRecord q = choiceQuestion("9", "Math", "\\\\equation: x over 2", {"\\\\Equation: alpha", "plain"}, "A");
  ASSERT_TRUE(printSingleQuestion(printer, q, 4, "Algebra", {}));
  const auto& ops = printer.pages.at(0);
  const auto texts = textsOf(ops);
  EXPECT_EQ(texts.front(), "Algebra");
  // The title's rule: pen width 15 across the page.
  EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [](const Op& op) {
    return op.kind == Op::Kind::Line && op.penWidth == 15 && op.x == 400 && op.x2 == 12240 - 800;
  }));
  // The question "4) x over 2" is an equation: the numbered prefix stays a word, "x" over "2".
  EXPECT_NE(findText(ops, "2"), nullptr);
  EXPECT_EQ(findText(ops, "4) \\\\equation: x over 2"), nullptr);
  // The option label, then the Symbol font's alpha.
  EXPECT_NE(findText(ops, "(A) "), nullptr);
  EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [](const Op& op) {
    return op.kind == Op::Kind::Text && op.font.name == "Symbol" && op.text == "a";
  }));
  EXPECT_NE(findText(ops, "(B) plain"), nullptr);
  EXPECT_NE(findText(ops, "Math"), nullptr);
}

}  // namespace
}  // namespace quiz::results
