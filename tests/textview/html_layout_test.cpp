// Layout, painting, scrolling and links of the HTML label, on a surface with fixed metrics:
// at 10 points a character is 5 pixels wide and a line of text 15 high, so L = 19 and W2 = 10.
#include <gtest/gtest.h>

#include "textview/html_label.h"
#include "support/recording_surface.h"
#include "support/param_names.h"

namespace quiz::textview {
namespace {

using Op = RecordingSurface::Op;

struct Placed {
  double x, y;
  std::string text;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "(" << p.x << "," << p.y << " '" << p.text << "')";
}

class LayoutFixture : public ::testing::Test {
 protected:
  HTMLLabel label;
  RecordingSurface surface{400, 300};
  std::vector<std::string> clicked;
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;
  std::vector<std::string> requested;
  std::map<std::string, std::shared_ptr<const Picture>> pictures;

  void SetUp() override {
    label.setHost({[this](const std::string& href) { clicked.push_back(href); },
                   [this](const std::string& source) -> std::shared_ptr<const Picture> {
                     requested.push_back(source);
                     const auto it = pictures.find(source);
                     return it == pictures.end() ? nullptr : it->second;
                   },
                   [this](const std::string& name, const std::vector<std::string>& args) {
                     calls.emplace_back(name, args);
                   }});
  }

  // Lays out and paints at the top; returns the texts drawn.
  std::vector<Placed> render(std::string_view html) {
    label.setDocumentHTML(html);
    label.layout(surface);
    surface.ops.clear();
    label.paint(surface);
    return placedTexts();
  }

  std::vector<Placed> placedTexts() const {
    std::vector<Placed> out;
    for (const Op& op : surface.texts()) out.push_back({op.x, op.y, op.text});
    return out;
  }

  const Op& textOp(const std::string& text) const {
    for (const Op& op : surface.ops)
      if (op.kind == Op::Kind::Text && op.text == text) return op;
    throw std::runtime_error("no text " + text);
  }
};

// ---- text flow -------------------------------------------------------------------------------

TEST_F(LayoutFixture, TextStartsAtTheMarginsAndWraps) {
  surface.setSize(100, 300);  // wrap edge at 92
  EXPECT_EQ(render("<body>aaaa bbbb cccc dddd</body>"),
            (std::vector<Placed>{{4, 4, "aaaa bbbb cccc"}, {4, 23, "dddd"}}));
}

TEST_F(LayoutFixture, OnlyTheRootsDescendantsAreDrawn) {
  EXPECT_EQ(render("Hello <b>World</b>"), (std::vector<Placed>{{4, 4, "World"}}));
  EXPECT_FALSE(textOp("World").font.bold);  // the root itself is not drawn
  EXPECT_EQ(render("<html><body><b>x</b> y</body></html>"), (std::vector<Placed>{{4, 4, "x"}, {9, 4, " y"}}));
  EXPECT_TRUE(textOp("x").font.bold);
  EXPECT_FALSE(textOp(" y").font.bold);
}

TEST_F(LayoutFixture, CloseTagsSwitchOffByTheirOwnKind) {
  render("<body><b><i>a</b> b</i> c</body>");
  EXPECT_TRUE(textOp("a").font.bold);
  EXPECT_TRUE(textOp("a").font.italic);
  EXPECT_FALSE(textOp(" b").font.bold);
  EXPECT_TRUE(textOp(" b").font.italic);
  EXPECT_FALSE(textOp(" c").font.italic);
}

TEST_F(LayoutFixture, ParagraphsBreaksAndRules) {
  const auto texts = render("<body>a<p>b</p><p>c<br>d<br><br>e<hr>f</body>");
  // a | empty line | b | empty line (the second P adds none) | c | d | empty | e | rule | f
  EXPECT_EQ(texts, (std::vector<Placed>{{4, 4, "a"},
                                        {4, 42, "b"},
                                        {4, 80, "c"},
                                        {4, 99, "d"},
                                        {4, 137, "e"},
                                        {4, 161, "f"}}));
  const auto lines = surface.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 4);
  EXPECT_EQ(lines[0].x2, 396);
  EXPECT_EQ(lines[0].y, 156);
}

TEST_F(LayoutFixture, FontsHeadingsAndSizes) {
  render("<body><font face=Courier size=5 color=red>f</font>n<h1>H</h1>t<big>B</big><small>S</small></body>");
  EXPECT_EQ(textOp("f").font, (FontSpec{"Courier", 12.4}));
  EXPECT_EQ(textOp("f").colour, (Rgb{255, 0, 0}));
  EXPECT_EQ(textOp("n").font, (FontSpec{"Arial", 10}));
  EXPECT_EQ(textOp("n").colour, colours::black);
  EXPECT_EQ(textOp("H").font.size, 17.2);
  EXPECT_TRUE(textOp("H").font.bold);
  EXPECT_FALSE(textOp("t").font.bold);
  EXPECT_EQ(textOp("t").font.size, 10);
  EXPECT_EQ(textOp("B").font.size, 11);
  EXPECT_EQ(textOp("S").font.size, 9);
  // The first line is as tall as its 12.4 point text (18.6 + 4), then the heading's empty line;
  // the heading line is 25.8 + 4 high; "t" shares its line with the taller "B" (16.5 + 4) and
  // sits on the same base line.
  EXPECT_DOUBLE_EQ(textOp("H").y, 4 + 22.6 + 19);
  EXPECT_DOUBLE_EQ(textOp("t").y, 45.6 + 29.8 + 20.5 - 4 - 15);
}

TEST_F(LayoutFixture, MixedSizesShareTheBaseLine) {
  render("<body>a<font size=7>B</font></body>");
  const double bottomA = textOp("a").y + 15;
  const double bottomB = textOp("B").y + 14.8 * 1.5;
  EXPECT_DOUBLE_EQ(bottomA, bottomB);
}

TEST_F(LayoutFixture, ListsIndentAndNumber) {
  const auto texts = render("<body>x<ul><li>one<li>two</ul><ol><li>a<ol><li>b</ol><li>c</ol>y</body>");
  EXPECT_EQ(texts, (std::vector<Placed>{{4, 4, "x"},
                                        {14, 42, "\x95  one"},
                                        {14, 61, "\x95  two"},
                                        {14, 99, "1. a"},  // the empty line after </ul> serves
                                        {24, 118, "1. b"},
                                        {14, 137, "2. c"},
                                        {4, 175, "y"}}));
  const auto& e = label.elements();
  EXPECT_EQ(e[3].listKind, ListKind::Bullet);
  EXPECT_EQ(e[5].listNumber, 2);
  EXPECT_EQ(e[9].listKind, ListKind::Numbered);
  EXPECT_EQ(e[12].listNumber, 1);
  EXPECT_EQ(e[15].listNumber, 2);
}

TEST_F(LayoutFixture, BlockquoteAndCentring) {
  const auto texts = render("<body><blockquote>q</blockquote><center>mid</center>r</body>");
  EXPECT_EQ(texts, (std::vector<Placed>{{14, 4, "q"}, {4 + (392 - 19) / 2.0, 23, "mid"}, {4, 42, "r"}}));
}

TEST_F(LayoutFixture, HiddenRegionsDrawNothing) {
  EXPECT_EQ(render("<body>a<script>var x;</script>b<form><b>c</b></form>d</body>"),
            (std::vector<Placed>{{4, 4, "abd"}}));
}

TEST_F(LayoutFixture, NonBreakingBlanksAreOrdinaryBlanks) {
  EXPECT_EQ(render("<body>a&nbsp;&nbsp;b</body>"), (std::vector<Placed>{{4, 4, "a  b"}}));
}

TEST_F(LayoutFixture, BackgroundAndColoursFromBody) {
  auto tile = std::make_shared<RecordingPicture>(100, 50);
  pictures["tile.gif"] = tile;
  render("<body bgcolor=#102030 background=tile.gif>x</body>");
  ASSERT_FALSE(surface.ops.empty());
  EXPECT_EQ(surface.ops[0].kind, Op::Kind::Clear);
  EXPECT_EQ(surface.ops[0].colour, (Rgb{0x10, 0x20, 0x30}));
  int tiles = 0;
  for (const Op& op : surface.ops) tiles += op.kind == Op::Kind::Picture && op.picture == tile.get();
  EXPECT_EQ(tiles, 4 * 6);  // 400 x 300 covered by 100 x 50
}

// ---- images ----------------------------------------------------------------------------------

TEST_F(LayoutFixture, ImageWithoutPictureShowsItsAlternativeText) {
  EXPECT_EQ(render("<body><img src=map.gif alt=map>x</body>"), (std::vector<Placed>{{4, 4, "[map] x"}}));
  EXPECT_EQ(requested, (std::vector<std::string>{"map.gif"}));
  EXPECT_EQ(render("<body><img src=none.gif>x</body>"), (std::vector<Placed>{{4, 4, "x"}}));
}

TEST_F(LayoutFixture, ImageTakesItsOwnSizeOrTheAttributes) {
  auto pic = std::make_shared<RecordingPicture>(40, 30);
  pictures["p.gif"] = pic;
  render("<body>a<img src=p.gif>b<img src=p.gif width=10 height=8 hspace=0 vspace=0></body>");
  std::vector<Op> drawn;
  for (const Op& op : surface.ops)
    if (op.kind == Op::Kind::Picture) drawn.push_back(op);
  ASSERT_EQ(drawn.size(), 2u);
  // A new line below "a"; the picture sits 2 in from the left and above the base line.
  EXPECT_EQ(drawn[0].x, 6);
  EXPECT_EQ(drawn[0].x2, 40);
  EXPECT_EQ(drawn[0].y2, 30);
  EXPECT_EQ(drawn[0].y, 23 + 2);
  // "b" follows on the picture's line (42 high); the second picture starts a new line.
  EXPECT_EQ(textOp("b").x, 48);
  EXPECT_EQ(drawn[1].x, 4);
  EXPECT_EQ(drawn[1].y, 23 + 38 + 15 - 8);
  EXPECT_EQ(drawn[1].x2, 10);
  EXPECT_EQ(drawn[1].y2, 8);
}

// ---- tables ----------------------------------------------------------------------------------

struct Box {
  int left, top, right, bottom;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.left << "," << b.top << "," << b.right << "," << b.bottom << "]";
}

Box boxOf(const HtmlElement& e) { return {e.left, e.top, e.right, e.bottom}; }

TEST_F(LayoutFixture, TableGeometryWithBorderAndGivenWidths) {
  const auto texts =
      render("<body><table border=1 width=200><tr><td width=50>a</td><td>b</td></tr></table>z</body>");
  // T = 200, a = 2, b = 200 - 2 - 4 - 4 = 190; columns 50 and 140.
  EXPECT_EQ(texts, (std::vector<Placed>{{8, 8, "a"}, {61, 8, "b"}, {4, 31, "z"}}));
  const auto& e = label.elements();
  EXPECT_EQ(boxOf(e[3]), (Box{6, 5, 56, 27}));
  EXPECT_EQ(boxOf(e[6]), (Box{59, 5, 199, 27}));
  EXPECT_EQ(boxOf(e[1]), (Box{4, 4, 204, 31}));
  // Cell frames are sunken (shadow at the top), the table's raised (light at the top).
  const auto lines = surface.lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0].colour, colours::buttonShadow);
  EXPECT_EQ(lines[0].x, 6);
  EXPECT_EQ(lines[0].y, 6);
  EXPECT_EQ(lines[0].x2, 56);
  EXPECT_EQ(lines[2].y, 29);  // the bottom edge at the row's bottom
  EXPECT_EQ(lines[2].colour, colours::white);
  EXPECT_EQ(lines[8].colour, colours::white);
  EXPECT_EQ(lines[8].x, 4);
  EXPECT_EQ(lines[8].x2, 204);
  EXPECT_EQ(lines[10].y, 31);
}

TEST_F(LayoutFixture, FrameLightColourOnWhiteBackground) {
  render("<body bgcolor=white><table border=1><tr><td>a</td></tr></table></body>");
  EXPECT_EQ(surface.lines().back().colour, colours::buttonShadow);
  EXPECT_EQ(surface.lines()[4].colour, colours::buttonFace);  // the table's top edge
}

struct TableCase {
  std::string name;
  std::string html;
  std::vector<double> cellLefts;  // left edge of each cell of the first row that has them all
  std::vector<double> cellRights;
};

std::ostream& operator<<(std::ostream& os, const TableCase& c) { return os << c.name; }

class TableWidthTest : public LayoutFixture, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableWidthTest, ColumnWidths) {
  render("<body>" + GetParam().html + "</body>");
  std::vector<double> lefts, rights;
  for (const HtmlElement& e : label.elements()) {
    if (e.kind != ElementKind::TableCell || e.role != TreeRole::Open) continue;
    lefts.push_back(e.left);
    rights.push_back(e.right);
  }
  lefts.resize(GetParam().cellLefts.size());
  rights.resize(GetParam().cellRights.size());
  EXPECT_EQ(lefts, GetParam().cellLefts);
  EXPECT_EQ(rights, GetParam().cellRights);
}

// Without a border and with spacing 2 the first cell starts at 4 + 1 and each next cell 2 after
// the previous one's right edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableWidthTest,
    ::testing::Values(
        // T = 392 - 4 - 2 = 386, b = 386 - 4 = 382, two open columns of 191.
        TableCase{"open columns share", "<table><tr><td>a<td>b</table>", {5, 198}, {196, 389}},
        // "nowrap width=50" is read as one unknown attribute: the width is lost.
        TableCase{"nowrap loses width", "<table><tr><td nowrap width=50>a<td>b</table>", {5, 198}, {196, 389}},
        // Fractions of b: 0.25 * 382 = 95.5; the open column gets 382 - 95.5 = 286.5, rounded half
        // to even: 286; F = 381.5 < T, so both are scaled to fill b: 95.625 and 286.375.
        TableCase{"percent column", "<table><tr><td width=25%>a<td>b</table>", {5, 102}, {100, 389}},
        // A 50% table: T = round(386 * 0.5) = 193, b = 189; 189 \ 2 = 94 each, scaled to 94.5.
        TableCase{"percent table", "<table width=50%><tr><td>a<td>b</table>", {5, 101}, {99, 196}},
        // Pixel widths wider than the table widen it: T = 140.
        TableCase{"pixels widen", "<table width=100><tr><td width=80>a<td width=60>b</table>", {5, 87}, {85, 147}},
        // The width row is the first row without spans; the spanning cell covers both columns.
        TableCase{"colspan",
                  "<table width=100><tr><td colspan=2>a<tr><td width=30>b<td>c</table>",
                  {5, 5, 37},
                  {103, 35, 103}},
        // Three open columns: b = 380, 380 \ 3 = 126 each, then scaled to fill b: 126.67.
        TableCase{"integer share", "<table><tr><td>a<td>b<td>c</table>", {5, 133}, {131, 260}}),
    quiz::testing::byName);

TEST_F(LayoutFixture, CellContentsWrapAlignAndGrowTheRow) {
  const auto texts = render(
      "<body><table width=100 cellpadding=0 cellspacing=0><tr><td align=right>x</td>"
      "<td>aaaa bbbb</td></tr><tr><td align=center>c</td><td>d</td></tr></table></body>");
  // Columns of 50: the second cell wraps "aaaa bbbb" (45 wide) ... it fits; x is right-aligned.
  EXPECT_EQ(texts, (std::vector<Placed>{{49, 4, "x"}, {54, 4, "aaaa bbbb"}, {26.5, 23, "c"}, {54, 23, "d"}}));
  render(
      "<body><table width=60 cellpadding=0 cellspacing=0><tr><td>aaaa bbbb</td><td>e</td></tr></table>"
      "after</body>");
  EXPECT_EQ(placedTexts(), (std::vector<Placed>{{4, 4, "aaaa"}, {4, 23, "bbbb"}, {34, 4, "e"}, {4, 42, "after"}}));
}

TEST_F(LayoutFixture, NestedTablesAndStrayContent) {
  const auto texts = render(
      "<body><table width=200 cellpadding=0 cellspacing=0><tr><td><table width=100% cellpadding=0 "
      "cellspacing=0><tr><td>in</td></tr></table>out</td></tr></table></body>");
  EXPECT_EQ(texts, (std::vector<Placed>{{4, 4, "in"}, {4, 23, "out"}}));
  // Text straight inside a row gets a cell of its own (taking the first column); a cell outside
  // any table is plain text.
  EXPECT_EQ(render("<body><table><tr>x<td>y</table><td>z</td></body>"),
            (std::vector<Placed>{{7, 6, "x"}, {393, 6, "y"}, {4, 27, "z"}}));
}

TEST_F(LayoutFixture, EnormousTablesStayBounded) {
  std::string html = "<body><table border=3 width=99999999><tr>";
  for (int i = 0; i < 3000; ++i) html += "<td colspan=1000>x";
  html += "</table>";
  for (int r = 0; r < 2000; ++r) html += "<table><tr><td>";
  render(html);
  EXPECT_GT(label.currentLayout().documentBottom, 0);
}

// ---- scrolling -------------------------------------------------------------------------------

std::string manyLines(int n) {
  std::string html = "<body>";
  for (int i = 0; i < n; ++i) html += "line " + std::to_string(i) + "<br>";
  return html + "<a name=end>end</a></body>";
}

TEST_F(LayoutFixture, ScrollBarNumbers) {
  label.setEnableScroll(true);
  surface.setSize(400, 100);
  render("<body>short</body>");
  EXPECT_TRUE(label.scrollBar().visible);
  EXPECT_FALSE(label.scrollBar().enabled);
  EXPECT_EQ(label.scrollBar().maximum, 0);
  EXPECT_EQ(label.scrollBar().largeChange, 10);

  render(manyLines(20));  // bottom = 4 + 21 * 19 = 403
  EXPECT_TRUE(label.scrollBar().enabled);
  EXPECT_EQ(label.scrollBar().maximum, 32);  // (403 + 20 - 100) / 10 = 32.3
  EXPECT_EQ(label.scrollBar().value, 0);

  label.setEnableScroll(false);
  render(manyLines(20));
  EXPECT_FALSE(label.scrollBar().visible);
}

TEST_F(LayoutFixture, KeysMoveWithinTheRange) {
  label.setEnableScroll(true);
  surface.setSize(400, 100);
  render(manyLines(20));
  using Key = HTMLLabel::Key;
  EXPECT_TRUE(label.keyPress(Key::PageDown, false));
  EXPECT_EQ(label.scrollBar().value, 10);
  label.keyPress(Key::Down, false);
  EXPECT_EQ(label.scrollBar().value, 11);
  EXPECT_FALSE(label.keyPress(Key::End, false));
  EXPECT_TRUE(label.keyPress(Key::End, true));
  EXPECT_EQ(label.scrollBar().value, 32);
  EXPECT_FALSE(label.keyPress(Key::PageDown, false));
  label.keyPress(Key::PageUp, false);
  label.keyPress(Key::Up, false);
  EXPECT_EQ(label.scrollBar().value, 21);
  label.keyPress(Key::Home, true);
  EXPECT_EQ(label.scrollBar().value, 0);
  EXPECT_FALSE(label.keyPress(Key::PageUp, false));
}

TEST_F(LayoutFixture, PaintingWithAScrollOffsetDrawsOnlyWhatIsVisible) {
  label.setEnableScroll(true);
  surface.setSize(400, 100);
  render(manyLines(20));
  label.setScrollValue(10);  // offset 100
  surface.ops.clear();
  label.paint(surface);
  const auto texts = placedTexts();
  ASSERT_FALSE(texts.empty());
  // Visible: text whose bottom is at 100 or lower and whose top is at 200 or higher.
  EXPECT_EQ(texts.front(), (Placed{4, 99 - 100, "line 5"}));
  EXPECT_EQ(texts.back(), (Placed{4, 194 - 100, "line 10"}));
  EXPECT_EQ(texts.size(), 6u);
}

// ---- links -----------------------------------------------------------------------------------

TEST_F(LayoutFixture, LinksAreColouredUnderlinedAndBoxed) {
  label.setEnableAnchors(true);
  render("<body>see <a href='http://x' title='Tip'>the page</a> now</body>");
  EXPECT_EQ(textOp("the page").colour, colours::blue);
  EXPECT_TRUE(textOp("the page").font.underline);
  EXPECT_FALSE(textOp(" now").font.underline);
  const HtmlElement& a = label.elements()[2];
  EXPECT_EQ(boxOf(a), (Box{24, 4, 64, 19}));  // bottom 4 above the line's bottom
}

TEST_F(LayoutFixture, LinksWithoutAnchorsEnabledArePlainText) {
  render("<body><a href='x'>link</a></body>");
  EXPECT_EQ(textOp("link").colour, colours::black);
  EXPECT_FALSE(label.click(10, 10));
  EXPECT_FALSE(label.hover(10, 10).overLink);
}

TEST_F(LayoutFixture, LeadingBlankOfALinkRunIsNotUnderlined) {
  label.setEnableAnchors(true);
  render("<body>a<a href=x> b</a></body>");
  EXPECT_FALSE(textOp(" ").font.underline);
  EXPECT_TRUE(textOp("b").font.underline);
}

TEST_F(LayoutFixture, PointerUsesStrictBoundsAndClicksInclusiveOnes) {
  label.setEnableAnchors(true);
  render("<body><a href='http://x' title='Tip'>link</a> <a href='y'>two</a></body>");
  // "link" covers (4,4)-(24,19).
  EXPECT_FALSE(label.hover(4, 10).overLink);
  EXPECT_TRUE(label.hover(5, 10).overLink);
  EXPECT_EQ(label.hover(5, 10).tooltip, "Tip");
  EXPECT_EQ(label.hover(30, 10).tooltip, "y");
  label.setEnableTooltips(false);
  EXPECT_TRUE(label.hover(5, 10).overLink);
  EXPECT_EQ(label.hover(5, 10).tooltip, "");
  EXPECT_FALSE(label.hover(50, 50).overLink);

  EXPECT_TRUE(label.click(4, 4));
  EXPECT_EQ(label.pendingLink(), "http://x");
  EXPECT_TRUE(clicked.empty());
  label.timerTick();
  EXPECT_EQ(clicked, (std::vector<std::string>{"http://x"}));
  EXPECT_EQ(label.pendingLink(), "");
  label.timerTick();
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_FALSE(label.click(100, 100));
}

TEST_F(LayoutFixture, WrappedLinkIsHitOnlyOnItsText) {
  label.setEnableAnchors(true);
  surface.setSize(100, 300);
  render("<body>aaaaaaaaaaaa <a href=x>bbbb cccc</a> dddddddddd</body>");
  // "bbbb" ends line 1 at the right; "cccc" starts line 2. Between them lies plain text.
  EXPECT_TRUE(label.click(70, 10));
  EXPECT_TRUE(label.click(10, 30));
  label.timerTick();
  EXPECT_FALSE(label.click(60, 30));
}

TEST_F(LayoutFixture, InDocumentLinkScrollsWithoutAnEvent) {
  label.setEnableAnchors(true);
  label.setEnableScroll(true);
  surface.setSize(400, 100);
  render("<body><a href='#end'>go</a><br>" + manyLines(20).substr(6));
  EXPECT_FALSE(label.click(6, 6));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(label.scrollBar().value, label.scrollBar().maximum);  // its top / 10 passes the maximum

  render("<body><a href='#mid'>go</a><br>x<br>y<br><a name=mid>m</a>" + manyLines(20).substr(6));
  EXPECT_FALSE(label.click(6, 6));
  EXPECT_EQ(label.scrollBar().value, 6);  // "m" placed at 61: 61 / 10
  // Clicks are hit-tested in document coordinates: the link is now 60 pixels above the view.
  EXPECT_FALSE(label.click(6, 6));
  EXPECT_EQ(label.scrollBar().value, 6);
}

TEST_F(LayoutFixture, InDocumentLinkWithoutScrollingIsAnOrdinaryLink) {
  label.setEnableAnchors(true);
  render("<body><a href='#x'>go</a><a name=x>t</a></body>");
  EXPECT_TRUE(label.click(6, 6));
  label.timerTick();
  EXPECT_EQ(clicked, (std::vector<std::string>{"#x"}));
}

TEST_F(LayoutFixture, ProcedureLinksCallTheHost) {
  label.setEnableAnchors(true);
  render("<body><a href=\"VB:showPage('a, b', 2)\">go</a> <a href='vb:refresh'>r</a></body>");
  EXPECT_TRUE(label.click(6, 6));
  label.timerTick();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "showPage");
  EXPECT_EQ(calls[0].second, (std::vector<std::string>{"a, b", "2"}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(label.click(16, 6));  // the blank between the links is a dropped blank run
  label.timerTick();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].first, "refresh");
  EXPECT_TRUE(calls[1].second.empty());
}

TEST_F(LayoutFixture, AnchorsSetAfterTheDocumentStillWork) {
  label.setDocumentHTML("<body><a href=x>link</a></body>");
  label.setEnableAnchors(true);
  label.layout(surface);
  EXPECT_TRUE(label.click(6, 6));
}

}  // namespace
}  // namespace quiz::textview
