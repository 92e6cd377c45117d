// Equation markup on a surface with fixed metrics: at 10 points a character is 5 wide and a line
// 15 high.
#include <gtest/gtest.h>

#include "textview/equation.h"
#include "support/recording_surface.h"
#include "textview/symbol_font.h"

namespace quiz::textview {
namespace {

using Op = RecordingSurface::Op;

// One text drawing taken from the surface's record: where it went, what it said and in which font
// and size; the defaulted equality lets whole vectors be compared in one expectation.
struct Drawn {
  double x, y;
  std::string text;
  std::string font;
  double size;
  bool operator==(const Drawn&) const = default;
};

// Lets gtest print a Drawn when an expectation on it fails.
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
  return os << "(" << d.x << "," << d.y << " '" << d.text << "' " << d.font << " " << d.size << ")";
}

// Draws the markup with its start at (100, 50) and returns every text drawing in order, so
// expected positions read as offsets from 100 and 50.
std::vector<Drawn> draw(std::string_view text, RecordingSurface& surface) {
  drawEquation(surface, text, 100, 50);
  std::vector<Drawn> out;
  for (const Op& op : surface.texts()) out.push_back({op.x, op.y, op.text, op.font.name, op.font.size});
  return out;
}

// Uses a fresh 1000 by 1000 surface for tests that look only at the texts, not at lines or the pen
// position.
std::vector<Drawn> draw(std::string_view text) {
  RecordingSurface surface(1000, 1000);
  return draw(text, surface);
}

TEST(Equation, FractionWithLine) {
  RecordingSurface surface(1000, 1000);
  // "x", then "squared" over "2": H0 = 15, middle at 57.5, W = 35 from x = 105.
  EXPECT_EQ(draw("x squared over 2", surface), (std::vector<Drawn>{{100, 50, "x", "Arial", 10},
                                                                   {105, 41, "squared", "Arial", 10},
                                                                   {120, 58.25, "2", "Arial", 10}}));
  // One rule spanning the numerator's width, from 105 to 105 + 35 = 140, with a pen 2 wide.
  const auto lines = surface.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 105);
  EXPECT_EQ(lines[0].x2, 140);
  EXPECT_EQ(lines[0].y, 57.5);
  EXPECT_EQ(lines[0].penWidth, 2);
  EXPECT_EQ(surface.currentX, 140);
  EXPECT_EQ(surface.currentY, 50);
}

TEST(Equation, FractionWithoutLine) {
  RecordingSurface surface(1000, 1000);
  // "22" is 10 wide and "1" is 5, so "1" starts at 100 + (10 - 5) / 2 = 102.5.
  draw("1 over-noline 22", surface);
  EXPECT_TRUE(surface.lines().empty());
  EXPECT_EQ(surface.texts()[0].x, 102.5);  // "1" centred over the wider "22"
}

TEST(Equation, SymbolWordsIgnoreCase) {
  const std::vector<Drawn> expected{{100, 50, "a", "Symbol", 10}, {105, 50, " ", "Arial", 10},
                                    {110, 50, "a", "Symbol", 10}};
  // Both spellings give the same Symbol character, and the blank between words is an Arial blank 5
  // wide.
  EXPECT_EQ(draw("alpha Alpha"), expected);
  EXPECT_EQ(draw("sqrt")[0].text, "\xD6");
  EXPECT_EQ(draw("SquareRoot")[0].text, "\xD6");
  // Three digits between the ampersands pick a Symbol character; with two digits the text is drawn
  // as it stands.
  EXPECT_EQ(draw("&#065&")[0], (Drawn{100, 50, "A", "Symbol", 10}));
  EXPECT_EQ(draw("&#65&")[0], (Drawn{100, 50, "&#65&", "Arial", 10}));
}

TEST(Equation, LayoutWords) {
  EXPECT_EQ(draw("a nospace b"), (std::vector<Drawn>{{100, 50, "a", "Arial", 10}, {105, 50, "b", "Arial", 10}}));
  // "30" is 10 wide, so the degree word's byte follows it directly at 110 with no blank.
  EXPECT_EQ(draw("30 deg"), (std::vector<Drawn>{{100, 50, "30", "Arial", 10}, {110, 50, "\xB0", "Arial", 10}}));
  EXPECT_EQ(draw("x +- y")[1].text, "\xB1");
  EXPECT_EQ(draw("x +/- y")[1].text, "\xB1");
  EXPECT_EQ(draw("x plusminus y")[1].text, "\xB1");
  EXPECT_EQ(draw("therefore")[0], (Drawn{100, 50, "\\", "Symbol", 10}));
  EXPECT_EQ(draw("a times b"), (std::vector<Drawn>{{100, 50, "a", "Arial", 10},
                                                   {105, 50, " ", "Arial", 10},
                                                   {110, 50, "\xB4", "Symbol", 10},
                                                   {115, 50, " ", "Arial", 10},
                                                   {120, 50, "b", "Arial", 10}}));
  EXPECT_EQ(draw("a divide b")[2].text, "\xB8");
  EXPECT_EQ(draw("a space b").size(), 4u);  // a, the blank word, the blank before b, b
  EXPECT_EQ(draw("a ~ b")[1], (Drawn{105, 50, " ", "Arial", 10}));
  EXPECT_EQ(draw("Deg")[0].text, "Deg");  // layout words match exactly
}

// Both spellings of the break word move down one 15 high line and back to x = 100; the blank
// before the next word starts the new line.
TEST(Equation, LineBreaksReturnToTheLeftEdge) {
  EXPECT_EQ(draw("ab crlf c CrLf d"), (std::vector<Drawn>{{100, 50, "ab", "Arial", 10},
                                                          {100, 65, " ", "Arial", 10},
                                                          {105, 65, "c", "Arial", 10},
                                                          {100, 80, " ", "Arial", 10},
                                                          {105, 80, "d", "Arial", 10}}));
}

TEST(Equation, SubAndSuperscripts) {
  RecordingSurface surface(1000, 1000);
  // Scripts are drawn at 6 points, so "2" is 3 wide and the superscript starts at 105 + 3 = 108;
  // the subscript drops 7.5 and the superscript rises 4.5.
  EXPECT_EQ(draw("x sub 2 super n", surface), (std::vector<Drawn>{{100, 50, "x", "Arial", 10},
                                                                  {105, 57.5, "2", "Arial", 6},
                                                                  {108, 45.5, "n", "Arial", 6}}));
  // The font size and base line are put back after the scripts.
  EXPECT_EQ(surface.font().size, 10);
  EXPECT_EQ(surface.currentY, 50);
  EXPECT_EQ(draw("e sup pi")[1], (Drawn{105, 45.5, "p", "Symbol", 6}));
  // A script word with nothing after it draws nothing more than the base.
  EXPECT_EQ(draw("x sub").size(), 1u);
}

TEST(Equation, FontSizeWordsAndLargeSymbols) {
  // At 20 points the blank is 10 wide; the symbol is drawn at 14 points, 30 - 21 = 9 lower.
  EXPECT_EQ(draw("\\20 alpha"), (std::vector<Drawn>{{100, 50, " ", "Arial", 20}, {110, 59, "a", "Symbol", 14}}));
  // A doubled backslash before the number sets the size too.
  EXPECT_EQ(draw("\\\\8 x")[1].size, 8);
  EXPECT_EQ(draw("\\abc x")[1].size, 10);  // not a size: unchanged
}

TEST(Equation, WordsAndEmptyText) {
  // Runs of blanks split words and leading or trailing blanks give no empty words.
  EXPECT_EQ(equationWords("  a   b c "), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(draw("").empty());
  EXPECT_TRUE(draw("   ").empty());
  // With no numerator the denominator keeps the same 58.25 it has under a numerator.
  EXPECT_EQ(draw("over 2"), (std::vector<Drawn>{{100, 58.25, "2", "Arial", 10}}));  // no numerator
  EXPECT_EQ(draw("1 over").size(), 1u);
}

TEST(Equation, NothingGoesLeftOfTheStart) {
  RecordingSurface surface(1000, 1000);
  surface.setFont(FontSpec{"Arial", 10});
  // "wide" is 20 wide and "x" 5, so the narrower part is centred inside the wider one; every text
  // must still start at 100 or later.
  draw("wide over-noline x", surface);
  for (const Op& op : surface.ops)
    if (op.kind == Op::Kind::Text) {
      EXPECT_GE(op.x, 100);
    }
}

TEST(SymbolFont, MapsToUnicode) {
  EXPECT_EQ(symbolToUnicode('a'), U'\u03B1');
  EXPECT_EQ(symbolToUnicode('q'), U'\u03B8');
  EXPECT_EQ(symbolToUnicode('w'), U'\u03C9');
  EXPECT_EQ(symbolToUnicode('W'), U'\u03A9');
  EXPECT_EQ(symbolToUnicode('z'), U'\u03B6');
  EXPECT_EQ(symbolToUnicode('~'), U'\u223C');
  EXPECT_EQ(symbolToUnicode('\\'), U'\u2234');
  EXPECT_EQ(symbolToUnicode(0xB4), U'\u00D7');
  EXPECT_EQ(symbolToUnicode(0xB8), U'\u00F7');
  EXPECT_EQ(symbolToUnicode(0xB1), U'\u00B1');
  EXPECT_EQ(symbolToUnicode(0xD6), U'\u221A');
  EXPECT_EQ(symbolToUnicode(0xFE), U'\u23AD');
  // Digits come back as themselves.
  EXPECT_EQ(symbolToUnicode('1'), U'1');
  EXPECT_EQ(symbolToUnicode(0x80), U'\u20AC');  // outside the symbol table: Windows-1252
}

}  // namespace
}  // namespace quiz::textview
