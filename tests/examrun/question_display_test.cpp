/*
 * Tests how a question is laid out and drawn onto a recording surface, and the scroll-bar and
 * colour helpers. Each test builds a Fixture, changes its header, question or settings, then calls
 * draw. It checks the returned QuestionLayout and the text operations the surface recorded, in
 * drawing order. The surface keeps its operations across draws, so a test that draws twice clears
 * them in between.
 */
#include "examrun/question_display.h"

#include <gtest/gtest.h>

#include "support/recording_surface.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using textview::RecordingSurface;

struct Fixture {
  TestHeader header = TestHeader::makeNew("d");
  QuestionRecord q;
  QuestionDisplaySettings settings;
  // 100 twips a character at 10 points, 300 twips a line.
  RecordingSurface surface{9000, 50000, 20, 15};

  Fixture() {
    q.kind = "1";
    q.weight = "1";
    q.category = "Networking";
    // Choices at indexes 2 and 4 to 7 are empty, so they get no box, and Delta's box sits one line
    // below Beta's.
    q.options = {"Alpha", "Beta", "", "Delta", "", "", "", ""};
    // Two choices are marked correct; with the best-N prompt on, the test expects "Mark the best 2
    // choices." and 2 required selections.
    q.correct = {"1", "0", "0", "1", "0", "0", "0", "0"};
    q.exhibit = "NONE";
  }

  // Draws question n of count into a viewport of the given height in twips; the defaults give the
  // counter "3 of 10".
  QuestionLayout draw(const std::string& text, int n = 3, int count = 10, double viewport = 6000) {
    QuestionDrawInput in;
    in.number = n;
    in.count = count;
    in.question = &q;
    in.resolvedText = text;
    in.header = &header;
    in.viewportHeight = viewport;
    return drawQuestionOn(surface, in, settings, "10");
  }

  // Keeps only the text operations, in the order they were drawn, so front() is the first text of
  // the earliest draw not yet cleared.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& op : surface.ops)
      if (op.kind == RecordingSurface::Op::Kind::Text) out.push_back(op.text);
    return out;
  }
};

TEST(QuestionDisplay, ChoicesLeaveNoGapForEmptyOnes) {
  Fixture f;
  f.header.bestNPrompt = "0";
  const QuestionLayout l = f.draw("What?");
  EXPECT_EQ(l.counter, "3 of 10");
  EXPECT_EQ(l.objective, "Networking");
  EXPECT_EQ(l.prompt, "Mark all correct choices.");
  EXPECT_EQ(l.requiredSelections, 0);
  ASSERT_TRUE(l.boxTop[0] && l.boxTop[1] && l.boxTop[3]);
  EXPECT_FALSE(l.boxTop[2]);
  EXPECT_FALSE(l.boxTop[4]);
  // Each choice takes one line: the boxes stand one line apart.
  EXPECT_DOUBLE_EQ(*l.boxTop[1] - *l.boxTop[0], 300);
  EXPECT_DOUBLE_EQ(*l.boxTop[3] - *l.boxTop[1], 300);
  const auto t = f.texts();
  EXPECT_EQ(t.front(), "3. What?");
  EXPECT_NE(std::find(t.begin(), t.end(), "(D) Delta"), t.end());
  EXPECT_FALSE(l.scrollVisible);
  EXPECT_FALSE(l.exhibitVisible);
}

TEST(QuestionDisplay, PrefixSettings) {
  Fixture f;
  f.settings.prefix = "NONE";
  f.draw("Plain");
  // With the prefix "NONE", the statement is drawn without the "3. " numbering.
  EXPECT_EQ(f.texts().front(), "Plain");
  f.surface.ops.clear();
  f.settings.prefix = "Q:";
  f.draw("Text");
  EXPECT_EQ(f.texts().front(), "Q:Text");
  // The statement's prefix is kept from its 14th character, the separating blank included.
  f.surface.ops.clear();
  f.settings.prefix = " none";
  f.draw("Bare");
  EXPECT_EQ(f.texts().front(), "Bare");
}

TEST(QuestionDisplay, BestNPromptAndSingleChoice) {
  Fixture f;
  f.header.bestNPrompt = "1";
  QuestionLayout l = f.draw("x");
  EXPECT_EQ(l.prompt, "Mark the best 2 choices.");
  EXPECT_EQ(l.requiredSelections, 2);
  f.q.kind = "2";
  l = f.draw("x");
  EXPECT_EQ(l.requiredSelections, 1);
  f.q.weight = "0";
  EXPECT_EQ(f.draw("x").prompt, "");
}

TEST(QuestionDisplay, TypedAnswerPlacesTheAnswerBox) {
  Fixture f;
  f.q.kind = "3";
  const QuestionLayout l = f.draw("Name it");
  EXPECT_TRUE(l.typedAnswer);
  EXPECT_EQ(l.prompt, "Enter the correct answer.");
  for (const auto& box : l.boxTop) EXPECT_FALSE(box);
  // 100 twips is one character width on this surface.
  EXPECT_DOUBLE_EQ(l.answerBoxX, 100);
  EXPECT_GT(l.answerBoxY, 0);
}

TEST(QuestionDisplay, LongTextScrolls) {
  Fixture f;
  std::string longText;
  // 2000 characters, more than fits in the 6000-twip viewport, so the bar appears with scale 1.
  for (int i = 0; i < 400; ++i) longText += "word ";
  QuestionLayout l = f.draw(longText);
  EXPECT_TRUE(l.scrollVisible);
  EXPECT_DOUBLE_EQ(l.scale, 1);
  EXPECT_GT(l.scrollMax, 0);
  // Beyond 32700 twips the bar scales.
  for (int i = 0; i < 4000; ++i) longText += "more ";
  l = f.draw(longText);
  EXPECT_EQ(l.scrollMax, 32700);
  EXPECT_GT(l.scale, 1);
}

TEST(QuestionDisplay, ExhibitButtonAndExplanation) {
  Fixture f;
  f.q.exhibit = "diagram.gif";
  f.q.explanation = "Because.";
  const QuestionLayout l = f.draw("See the exhibit");
  EXPECT_TRUE(l.exhibitVisible);
  EXPECT_EQ(l.exhibitCaption, "Show Exhibit");
  EXPECT_TRUE(l.explanationVisible);
  EXPECT_GT(*l.boxTop[0], l.exhibitY);
}

TEST(QuestionDisplay, EquationsTakeTheirOwnHeight) {
  Fixture f;
  // The equation marker is two backslashes followed by "equation:"; the choice holds a fraction,
  // "alpha over beta".
  f.q.options = {"\\\\equation: alpha over beta", "Plain", "", "", "", "", "", ""};
  const QuestionLayout l = f.draw("\\\\equation: x = p over q");
  double questionBottom = 0;
  for (const auto& op : f.surface.ops)
    if (op.kind == RecordingSurface::Op::Kind::Text && (op.text == "p" || op.text == "q"))
      questionBottom = std::max(questionBottom, op.y);
  ASSERT_TRUE(l.boxTop[0] && l.boxTop[1]);
  // The choices start below the fraction, and the second choice below the first one's fraction.
  EXPECT_GT(*l.boxTop[0], questionBottom);
  EXPECT_GT(*l.boxTop[1] - *l.boxTop[0], 300);
  // A fraction's numerator must not be placed above the surface's top edge.
  for (const auto& op : f.surface.ops) EXPECT_GE(op.y, 0) << "nothing is drawn above the surface: " << op.text;
}

TEST(QuestionDisplay, AnEquationsLastWordIsAWordOfItsOwn) {
  Fixture f;
  f.draw("\\\\equation: alpha + gamma");
  std::vector<std::string> symbols;
  for (const auto& op : f.surface.ops)
    if (op.kind == RecordingSurface::Op::Kind::Text && op.font.name == "Symbol") symbols.push_back(op.text);
  // alpha and gamma are drawn in the Symbol font as "a" and "g"; gamma, the last word, is
  // converted too.
  EXPECT_EQ(symbols, (std::vector<std::string>{"a", "g"}));
}

TEST(QuestionDisplay, ColourTriples) {
  // Blanks around the numbers are accepted; a name or only two parts gives no colour.
  EXPECT_EQ(parseColourTriple("255,0,0"), (Rgb{255, 0, 0}));
  EXPECT_EQ(parseColourTriple(" 10, 200 ,30"), (Rgb{10, 200, 30}));
  EXPECT_FALSE(parseColourTriple("red"));
  EXPECT_FALSE(parseColourTriple("1,2"));
}

// The question scroll bar for an area taller than the viewport.
struct ScrollCase {
  // The area and viewport heights are in twips; maximum, scale and largeChange are the expected
  // bar settings.
  double area, viewport;
  int maximum;
  double scale;
  int largeChange;
};

class Scroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scroll, Setting) {
  const ScrollCase& c = GetParam();
  const ScrollSetting s = scrollSetting(c.area, c.viewport);
  EXPECT_EQ(s.maximum, c.maximum);
  EXPECT_DOUBLE_EQ(s.scale, c.scale);
  EXPECT_EQ(s.largeChange, c.largeChange);
}

// In the first case, maximum is 9000 - 6000 + 100 = 3100 and largeChange is 9000 / 3 = 3000. Past
// the cap of 32700, largeChange is 32700 / 3 = 10900.
INSTANTIATE_TEST_SUITE_P(Ranges, Scroll,
                         ::testing::Values(ScrollCase{9000, 6000, 3100, 1, 3000},
                                           ScrollCase{32600, 6000, 26700, 1, 10867},
                                           // Past 32700 the bar keeps 32700 steps and scales them.
                                           ScrollCase{32601, 6000, 32700, 32601.0 / 32700, 10900},
                                           ScrollCase{65400, 6000, 32700, 2, 10900}),
    quiz::testing::numberedBy([](const ScrollCase& c) { return quiz::testing::numbersOf(c.area, c.viewport); }));

TEST(Scroll, ForcedIsFiveViewports) {
  // The area is five viewports, 25000, so maximum is 25000 - 5000 + 100 = 20100 and largeChange is
  // 25000 / 3, rounded to 8333.
  const ScrollSetting s = forcedScrollSetting(5000);
  EXPECT_EQ(s.areaHeight, 25000);
  EXPECT_EQ(s.maximum, 20100);
  EXPECT_EQ(s.largeChange, 8333);
  // A viewport of 8000 gives an area of 40000, past the cap, so the bar keeps 32700 steps scaled
  // by 40000 / 32700.
  const ScrollSetting tall = forcedScrollSetting(8000);
  EXPECT_EQ(tall.maximum, 32700);
  EXPECT_DOUBLE_EQ(tall.scale, 40000.0 / 32700);
}

}  // namespace
}  // namespace quiz
