// The wrapped text block on a surface in twips with fixed metrics: at 10 points a character is
// 100 twips wide and a line 300 high; the surface is 10000 wide, so with the default margins a
// line holds 80 characters.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/recording_surface.h"
#include "textview/wrapped_text.h"

namespace quiz::textview {
namespace {

using Op = RecordingSurface::Op;

struct Line {
  double x, y;
  std::string text;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) { return os << "(" << l.x << "," << l.y << " '" << l.text << "')"; }

class WrappedTextFixture : public ::testing::Test {
 protected:
  RecordingSurface surface{10000, 20000, 20};

  std::vector<Line> put(std::string_view text, WrappedTextStyle style = {}) {
    putWrappedText(surface, text, style);
    return lines();
  }

  std::vector<Line> lines() const {
    std::vector<Line> out;
    for (const Op& op : surface.texts()) out.push_back({op.x, op.y, op.text});
    return out;
  }
};

TEST_F(WrappedTextFixture, TextAsWideAsTheLineStaysOnOneLine) {
  const std::string text(80, 'x');
  EXPECT_EQ(put(text), (std::vector<Line>{{1000, 0, text}}));
  EXPECT_EQ(surface.currentX, 0);
  EXPECT_EQ(surface.currentY, 300);
}

TEST_F(WrappedTextFixture, BreaksAfterTheLastBlankThatFits) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "word ";
  text += "end";  // 103 characters
  const auto got = put(text);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (Line{1000, 0, text.substr(0, 80)}));  // 16 words, ending with the blank
  EXPECT_EQ(got[1], (Line{1000, 300, text.substr(80)}));
  EXPECT_EQ(surface.currentY, 600);
}

TEST_F(WrappedTextFixture, FittingTextKeepsItsLineBreaksAndEndsOpen) {
  EXPECT_EQ(put("one\r\ntwo\r\nthree"),
            (std::vector<Line>{{1000, 0, "one"}, {1000, 300, "two"}, {1000, 600, "three"}}));
  EXPECT_EQ(surface.currentY, 600);  // no line break after the last line
  EXPECT_EQ(surface.currentX, 1500);
}

TEST_F(WrappedTextFixture, DefaultsForZeroAndEmpty) {
  surface.setFont(FontSpec{"Courier", 30, false});
  put("x");
  const Op op = surface.texts()[0];
  EXPECT_EQ(op.x, 1000);
  EXPECT_EQ(op.font, (FontSpec{"Arial", 10, false}));
  surface.ops.clear();
  put("y", WrappedTextStyle{200, 300, "Tahoma", 12, true});
  EXPECT_EQ(surface.texts()[0].x, 200);
  EXPECT_EQ(surface.texts()[0].font, (FontSpec{"Tahoma", 12, true}));
}

TEST_F(WrappedTextFixture, MarginsNarrowTheLine) {
  // Available: 10000 - 5000 - 3000 = 2000 twips, 20 characters.
  const auto got = put("aaaa bbbb cccc dddd eeee", WrappedTextStyle{3000, 5000, "", 0, false});
  EXPECT_EQ(got, (std::vector<Line>{{3000, 0, "aaaa bbbb cccc dddd "}, {3000, 300, "eeee"}}));
}

TEST_F(WrappedTextFixture, WordWiderThanTheLineIsBrokenAtTheWidth) {
  const std::string word(200, 'w');
  const auto got = put("ab " + word);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].text, "ab ");
  EXPECT_EQ(got[1].text, std::string(80, 'w'));
  EXPECT_EQ(got[2].text, std::string(80, 'w'));
  EXPECT_EQ(got[3].text, std::string(40, 'w'));
}

TEST_F(WrappedTextFixture, LineLengthIsTheLongestFittingBeginningAtEveryWidth) {
  // Words of many lengths, then a word too long for any line: at every width the line ends
  // after the last blank that fits, or the word is cut at the width (one character at least).
  const std::string text = "a bb ccc dddd e ffffffff gg hhhhhhhhhhhhhhh i " + std::string(30, 'z');
  surface.setFontSize(10);
  for (int chars = 0; chars <= static_cast<int>(text.size()) + 1; ++chars) {
    size_t expected = 0;
    for (size_t end = 1; end <= text.size(); ++end)
      if (text[end - 1] == ' ' && static_cast<int>(end) <= chars) expected = end;
    if (static_cast<int>(text.size()) <= chars) expected = text.size();
    if (expected == 0) expected = static_cast<size_t>(std::max(1, std::min(chars, static_cast<int>(text.size()))));
    EXPECT_EQ(wrappedLineLength(surface, text, chars * 100.0), expected) << chars << " characters";
  }
}

TEST_F(WrappedTextFixture, NoRoomAtAllStillEnds) {
  const auto got = put("abc", WrappedTextStyle{6000, 6000, "", 0, false});
  EXPECT_EQ(got, (std::vector<Line>{{6000, 0, "a"}, {6000, 300, "b"}, {6000, 600, "c"}}));
}

TEST_F(WrappedTextFixture, CutLinesWithLineBreaks) {
  // Too wide as a whole: cut into lines; a line holding a CR LF breaks there too and then ends
  // with an explicit line break.
  std::string text = "ab\r\ncd " + std::string(90, 'z');
  const auto got = put(text);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], (Line{1000, 0, "ab"}));
  EXPECT_EQ(got[1], (Line{1000, 300, "cd "}));
  EXPECT_EQ(got[2], (Line{1000, 600, std::string(80, 'z')}));
  EXPECT_EQ(got[3], (Line{1000, 900, std::string(10, 'z')}));
}

TEST_F(WrappedTextFixture, EachLineOfATooWideTextIsCutOnItsOwn) {
  // The first line nearly fills the width; the second fits on its own and must not be broken
  // after the words that would have fitted beside the first. A final CR LF leaves a blank line.
  const std::string first = std::string(70, 'a') + " bb";
  const std::string text = first + "\r\nthe second line fits\r\n\r\n" + std::string(85, 'c') + "\r\n";
  const auto got = put(text);
  EXPECT_EQ(got, (std::vector<Line>{{1000, 0, first},
                                    {1000, 300, "the second line fits"},
                                    {1000, 900, std::string(80, 'c')},
                                    {1000, 1200, std::string(5, 'c')}}));
  EXPECT_EQ(surface.currentY, 1800);
  EXPECT_EQ(surface.currentX, 0);
}

TEST_F(WrappedTextFixture, PrinterFormMovesToItsHeight) {
  surface.currentY = 200;
  printWrappedText(surface, "x", {}, 0);
  EXPECT_EQ(lines()[0].y, 500);
  surface.ops.clear();
  printWrappedText(surface, "y", {}, 2000);
  EXPECT_EQ(lines()[0].y, 2000);
  surface.ops.clear();
  surface.currentY = 800;
  printWrappedText(surface, "z", {}, 0);
  EXPECT_EQ(lines()[0].y, 800);
}

class ThrowingSurface : public RecordingSurface {
 public:
  using RecordingSurface::RecordingSurface;
  void setFont(const FontSpec&) override { throw std::runtime_error("no such font"); }
};

TEST(WrappedTextErrors, SurfaceFailuresAreSkipped) {
  ThrowingSurface surface(10000, 1000, 20);
  putWrappedText(surface, "still printed", {});
  ASSERT_EQ(surface.texts().size(), 1u);
  EXPECT_EQ(surface.texts()[0].text, "still printed");
}

}  // namespace
}  // namespace quiz::textview
