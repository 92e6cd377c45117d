/*
 * Unit tests for pure helpers behind the exam windows: plain text turned into HTML with links and
 * line breaks, the checks for HTML rendering and a scrolling copy, sizing a text window to its
 * text, explanation titles, and the marked-question list's texts and row lookups. Each test calls
 * a helper directly with fixed inputs and compares the result, so no state is shared between
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "examrun/marked_list.h"
#include "examrun/text_window_rules.h"
#include "support/param_names.h"

namespace quiz {
namespace {

struct HtmlCase {
  const char* name;
  const char* text;
  const char* html;
};

class HtmlFromPlainText : public ::testing::TestWithParam<HtmlCase> {};

// Across the cases a link runs until a blank, a line break or the end of the text, the scheme is
// matched in any case, CR, LF and CRLF each become one <br>, and single quotes become double.
TEST_P(HtmlFromPlainText, ConvertsAsTheWindowsShowIt) {
  EXPECT_EQ(htmlFromPlainText(GetParam().text), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlFromPlainText,
    ::testing::Values(
        HtmlCase{"LinkAtStart", "http://a.example/x more",
                 "<html><body><a href=\"http://a.example/x\">http://a.example/x</a> more</body></html>"},
        HtmlCase{"LinkInTheMiddleStopsAtTheBlank", "See http://a.example/p?q=1 for more",
                 "<html><body>See <a href=\"http://a.example/p?q=1\">http://a.example/p?q=1</a> for more</body></html>"},
        HtmlCase{"LinkAtTheEndKeepsItsLastCharacter", "Read http://a.example/z",
                 "<html><body>Read <a href=\"http://a.example/z\">http://a.example/z</a></body></html>"},
        HtmlCase{"LinkBeforeLineBreak", "http://a.example\r\nnext line",
                 "<html><body><a href=\"http://a.example\">http://a.example</a><br>next line</body></html>"},
        HtmlCase{"LinkBeforeLoneLineFeed", "HTTP://A.example\nnext",
                 "<html><body><a href=\"HTTP://A.example\">HTTP://A.example</a><br>next</body></html>"},
        HtmlCase{"FileLink", "Open file:///c:/notes.txt now",
                 "<html><body>Open <a href=\"file:///c:/notes.txt\">file:///c:/notes.txt</a> now</body></html>"},
        HtmlCase{"SingleQuotesBecomeDouble", "[link] don't", "<html><body>[link] don\"t</body></html>"},
        HtmlCase{"EveryLineBreakKind", "a\r\nb\rc\nd\r\n\r\ne", "<html><body>a<br>b<br>c<br>d<br><br>e</body></html>"},
        HtmlCase{"Empty", "", "<html><body></body></html>"}),
    quiz::testing::byName);

// A file: link alone or https alone does not ask for HTML, although htmlFromPlainText still turns
// a file: link into an anchor.
TEST(WantsHtmlRendering, LinksAndTheLinkMarkerInAnyCase) {
  EXPECT_TRUE(wantsHtmlRendering("see http://x"));
  EXPECT_TRUE(wantsHtmlRendering("HTTP://X"));
  EXPECT_TRUE(wantsHtmlRendering("a [LINK] b"));
  EXPECT_FALSE(wantsHtmlRendering("file:///c:/x.txt only"));
  EXPECT_FALSE(wantsHtmlRendering("https://secure.example"));
  EXPECT_FALSE(wantsHtmlRendering(""));
}

// 5 × 16 is exactly 80 and needs no copy, 6 × 16 is 96 and does; zero lines with zero room needs
// none.
TEST(NeedsScrollingCopy, OnlyWhenTheLinesDoNotFit) {
  EXPECT_FALSE(needsScrollingCopy(5, 16, 80));
  EXPECT_TRUE(needsScrollingCopy(6, 16, 80));
  EXPECT_FALSE(needsScrollingCopy(0, 16, 0));
}

// A text field that needs 20 pixels a line, with lines of at most 100 pixels: a text of `chars`
// characters at 10 pixels each.
std::function<int(int)> textOf(int chars) {
  // With a field 412 wide, min(100, 412) / 10 gives 10 characters a line, so 100 characters take
  // 10 lines and 200 pixels; the max keeps fields under 10 pixels from dividing by zero.
  return [chars](int fieldWidth) {
    const int perLine = std::max(1, std::min(100, fieldWidth) / 10);
    return (chars + perLine - 1) / perLine * 20;
  };
}

// The field is the window less the chrome, 440 − 28 = 412: 30 characters need 3 lines, 60 + 120 =
// 180, under the own 260; 400 characters need 800 + 120 at any width because lines stop at 100
// pixels.
TEST(TextWindowSize, GrowsToItsTextWithinTheLargestSize) {
  const PixelSize own{440, 260}, chrome{28, 120}, largest{576, 460};
  // A short text keeps the window's own size; the window never shrinks.
  EXPECT_EQ(textWindowSize(own, chrome, largest, textOf(30)), (PixelSize{440, 260}));
  // Longer: taller by what the text needs (10 lines of 20 pixels + the chrome).
  EXPECT_EQ(textWindowSize(own, chrome, largest, textOf(100)), (PixelSize{440, 320}));
  // Too tall at the own width and at every width: the largest size, where the text scrolls.
  EXPECT_EQ(textWindowSize(own, chrome, largest, textOf(400)), (PixelSize{576, 460}));
  // Wider fields take more per line: the first width at which the text fits is taken.
  auto widening = [](int fieldWidth) { return fieldWidth < 500 ? 1000 : 300; };
  // The field first reaches 500 at a window 528 wide, where the text needs 300 pixels and the
  // window 300 + 120 = 420, within 460.
  EXPECT_EQ(textWindowSize(own, chrome, {700, 460}, widening), (PixelSize{528, 420}));
  // A screen smaller than the own size: the own size stays (the placement then fits it).
  EXPECT_EQ(textWindowSize(own, chrome, {300, 200}, textOf(30)), (PixelSize{440, 260}));
}

// Only an empty title or exactly "DOCUMENT" falls back to the default on activation; a title that
// merely begins with "Document" is kept.
TEST(ExplanationTitle, DefaultTitleOnActivationAndTestTitleOnTick) {
  EXPECT_EQ(explanationTitleOnActivation("", "Practice"), "Practice");
  EXPECT_EQ(explanationTitleOnActivation("DOCUMENT", "Practice"), "Practice");
  EXPECT_EQ(explanationTitleOnActivation("Document 2", "Practice"), "Document 2");
  EXPECT_EQ(explanationTitleOnActivation("Why", "Practice"), "Why");
  EXPECT_EQ(explanationTitleAfterTick("", "My Test"), "My Test");
  EXPECT_EQ(explanationTitleAfterTick("Why", "My Test"), "Why");
}

TEST(MarkedList, TextsOfBothForms) {
  const MarkedListTexts review = markedListTexts(MarkedListForm::Cancel);
  EXPECT_EQ(review.instructionLabel, 3);
  EXPECT_TRUE(review.cancelVisible);
  EXPECT_EQ(review.instruction,
            "To review a question, double-click the question, or click the question, then click the \"Review\" "
            "button. Click \"Cancel\" to exit the review process.");
  const MarkedListTexts end = markedListTexts(MarkedListForm::EndTest);
  EXPECT_EQ(end.instructionLabel, 2);
  EXPECT_FALSE(end.cancelVisible);
  EXPECT_EQ(end.instruction,
            "To review a question, double-click the question, or click the question, then click the \"Review\" "
            "button. To end the test without reviewing, click the \"End Test\" button.");
}

// rowOfQuestion gives the index in the row list of the row for that question number and −1 when
// none has it.
TEST(MarkedList, RowsStandForTheirQuestion) {
  EXPECT_EQ(reviewTargetOfRow("Question 7"), 7);
  EXPECT_EQ(reviewTargetOfRow("Question 120"), 120);
  EXPECT_EQ(reviewTargetOfRow("Question "), 0);
  EXPECT_EQ(reviewTargetOfRow("Q"), 0);
  const std::vector<MarkedRow> rows{{3, "Question 3", "Selected: A "}, {7, "Question 7", "Selected: N/A"}};
  EXPECT_EQ(rowOfQuestion(rows, 7), 1);
  EXPECT_EQ(rowOfQuestion(rows, 3), 0);
  EXPECT_EQ(rowOfQuestion(rows, 5), -1);
}

}  // namespace
}  // namespace quiz
