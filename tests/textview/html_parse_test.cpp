// Parsing of HTML label documents: text rules, element kinds and attributes, the tree.
#include <gtest/gtest.h>

#include "textview/html_document.h"
#include "textview/html_label.h"
#include "textview/html_text.h"
#include "support/param_names.h"

namespace quiz::textview {
namespace {

using html::Attribute;

// ---- normalisation and numeric references ---------------------------------------------------

struct TextCase {
  std::string input, expected;
};

class NormaliseTest : public ::testing::TestWithParam<TextCase> {};

// Cases show the rules: CR, LF and tab each become one blank; lower-case named entities become
// three-digit numeric references while "&LT;" and "&Amp;" stay as they are; "&amp;lt;" gives
// "&#038;lt;", so the "lt;" is not turned into a second reference; a run of eight blanks becomes
// one, so nine blanks leave two.
TEST_P(NormaliseTest, Normalises) { EXPECT_EQ(html::normaliseDocument(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseTest,
    ::testing::Values(TextCase{"a\r\nb", "a b"}, TextCase{"a\nb\rc", "a b c"}, TextCase{"&lt;&gt;", "&#060;&#062;"},
                      TextCase{"&quot;&nbsp;&copy;&deg;&middot;", "&#034;&#032;&#169;&#176;&#183;"},
                      TextCase{"&amp;lt;", "&#038;lt;"}, TextCase{"&LT; &Amp;", "&LT; &Amp;"},
                      TextCase{"a\tb", "a b"}, TextCase{"a        b", "a b"}, TextCase{"a         b", "a  b"},
                      TextCase{"&nbsp;&nbsp;", "&#032;&#032;"}),
    quiz::testing::numberedBy([](const TextCase& c) { return c.input; }));

class DecodeTest : public ::testing::TestWithParam<TextCase> {};

// Cases show the rules: a reference needs one to three digits and a character after them, and that
// character is dropped whatever it is ("&#65x" loses the x); a reference with no character after
// it, or with no digits, stays as it is; four digits give nothing; the CR LF pair gives a single
// blank and a tab gives one blank, while two 032 codes give two blanks.
TEST_P(DecodeTest, Decodes) { EXPECT_EQ(html::decodeNumericReferences(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    ::testing::Values(TextCase{"&#060;b&#062;", "<b>"}, TextCase{"&#65;&#066;&#67;", "ABC"},
                      TextCase{"&#169;", "\xA9"}, TextCase{"&#65", "&#65"},  // no ";" after it
                      TextCase{"&#65x and;", "A and;"},                     // the character after the digits goes
                      TextCase{"&#1234;x", "x"},                            // four digits emit nothing
                      TextCase{"&#;", "&#;"}, TextCase{"a&#013;&#010;b", "a b"}, TextCase{"a&#009;b;", "a b;"},
                      TextCase{"&#032;&#032;", "  "}),
    quiz::testing::numberedBy([](const TextCase& c) { return c.input; }));

// The optional flag reports a code above 255. Such a reference is dropped, so 'a' and 'b' meet.
// The second call shows a valid decode clears the flag again.
TEST(HtmlText, ReferenceAboveTwoHundredFiftyFiveFails) {
  bool failed = false;
  EXPECT_EQ(html::decodeNumericReferences("a&#300;b", &failed), "ab");
  EXPECT_TRUE(failed);
  html::decodeNumericReferences("&#255;", &failed);
  EXPECT_FALSE(failed);
}

// ---- cutting ---------------------------------------------------------------------------------

struct CutCase {
  std::string input;
  // Expected elements in order, each prefixed "T:" for a tag or "R:" for a text run, the same
  // prefixes the test below builds.
  std::vector<std::string> sources;
};

class CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTest, Cuts) {
  std::vector<std::string> got;
  // The prefix lets one vector comparison check both the order and whether each element is a tag
  // or a run.
  for (const auto& e : html::cutElements(GetParam().input)) got.push_back((e.isTag ? "T:" : "R:") + e.source);
  EXPECT_EQ(got, GetParam().sources);
}

// Cases show that text before the first tag and after the last tag is not emitted, and that a run
// of blanks alone is dropped while a run with other characters keeps its blanks. A '>' inside a
// comment does not end it. An extra '<' before a tag stays in that tag's source.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutTest,
    ::testing::Values(CutCase{"Hello <b>World</b>", {"T:<b>", "R:World", "T:</b>"}},
                      CutCase{"<p> a </p> tail", {"T:<p>", "R: a ", "T:</p>"}},
                      CutCase{"<b> </b>", {"T:<b>", "T:</b>"}},
                      CutCase{"no tags at all", {}},
                      CutCase{"<!-- a > b -->x<i>", {"T:<!-- a > b -->", "R:x", "T:<i>"}},
                      CutCase{"<b>x<i", {"T:<b>", "R:x"}},        // "<" without ">" ends the scan
                      CutCase{"<b>x<!-- open", {"T:<b>", "R:x"}},  // comment without "-->"
                      CutCase{"<<b>", {"T:<<b>"}}),
    quiz::testing::numberedBy([](const CutCase& c) { return c.input; }));

// ---- tag names and attributes ----------------------------------------------------------------

TEST(HtmlText, TagNames) {
  // The name is upper-cased and runs from after the '<' to the first blank or '>'. A closing slash
  // stays in front ("/FONT") and a trailing slash behind ("BR/"). Blanks around the tag are
  // ignored, but a blank right after '<' gives an empty name.
  EXPECT_EQ(html::tagName("<b>"), "B");
  EXPECT_EQ(html::tagName(" <td width=5> "), "TD");
  EXPECT_EQ(html::tagName("</Font>"), "/FONT");
  EXPECT_EQ(html::tagName("<!-- note -->"), "!--");
  EXPECT_EQ(html::tagName("<br/>"), "BR/");
  EXPECT_EQ(html::tagName("< b>"), "");
  EXPECT_EQ(html::tagName(""), "");
}

struct AttributeCase {
  std::string tag;
  // Ordered name/value pairs. Names are upper-cased and values keep their case.
  std::vector<Attribute> expected;
};

class AttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeTest, Extracts) { EXPECT_EQ(html::extractTagAttributes(GetParam().tag), GetParam().expected); }

// Cases show the rules: blanks around '=' are skipped, an unclosed quote runs to the '>', and an
// unquoted value keeps any '=' inside it. A bare word before a named attribute joins its name
// ("NOWRAP WIDTH"). An empty quoted value gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeTest,
    ::testing::Values(
        AttributeCase{"<b>", {}}, AttributeCase{"<td width=50>", {{"WIDTH", "50"}}},
        AttributeCase{"<td nowrap width=50>", {{"NOWRAP WIDTH", "50"}}},
        AttributeCase{"<a href=\"x y\" title='t'>", {{"HREF", "x y"}, {"TITLE", "t"}}},
        AttributeCase{"<font color = red size=+2>", {{"COLOR", "red"}, {"SIZE", "+2"}}},
        AttributeCase{"<a href=\"open>", {{"HREF", "open"}}},
        AttributeCase{"<a href=a?b=c>", {{"HREF", "a?b=c"}}},
        AttributeCase{"<img\tsrc=x alt=y>", {{"ALT", "y"}}},  // no blank before src: "IMG\tSRC=X ALT" ...
        AttributeCase{"<x a=1 b=\"\" c=3>", {{"A", "1"}, {"B", ""}, {"C", "3"}}}),
    quiz::testing::numberedBy([](const AttributeCase& c) { return c.tag; }));

// The tab case above reads as: first blank is before "alt", so only ALT is found.

TEST(HtmlText, Colours) {
  // Six hex digits after '#' give red, green and blue. Named colours match whatever their case.
  EXPECT_EQ(html::parseColour("#ff0000"), (Rgb{255, 0, 0}));
  EXPECT_EQ(html::parseColour("RED"), (Rgb{255, 0, 0}));
  // Every '#' is dropped before the digits are read, so this gives 00, 80, 00.
  EXPECT_EQ(html::parseColour("#00##80#00"), (Rgb{0, 0x80, 0}));
  EXPECT_EQ(html::parseColour("Fuchsia"), (Rgb{255, 0, 255}));
  // An unknown name and an empty string both give black, not an error.
  EXPECT_EQ(html::parseColour("nosuchcolour"), colours::black);
  EXPECT_EQ(html::parseColour(""), colours::black);
  // Three digits are not widened per channel: "f00" gives red 0xF0 with green and blue zero.
  EXPECT_EQ(html::parseColour("f00"), (Rgb{0xF0, 0, 0}));
}

struct SizeCase {
  std::string value;
  double expected;
};

class FontSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FontSizeTest, RelativeToDefault) {
  // With default 10, "+2" and "5" both give 12.4, so a signed value counts from size 3, where "3"
  // gives the default itself. "-1" gives 8.8 and "1" gives 7.6. A value that is not a number, or
  // empty, leaves the default.
  EXPECT_NEAR(html::fontSizeFromAttribute(GetParam().value, 10), GetParam().expected, 1e-9) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, FontSizeTest,
                         ::testing::Values(SizeCase{"+2", 12.4}, SizeCase{"5", 12.4}, SizeCase{"-1", 8.8},
                                           SizeCase{"3", 10}, SizeCase{"big", 10}, SizeCase{"", 10},
                                           SizeCase{"1", 7.6}),
    quiz::testing::numberedBy([](const SizeCase& c) { return c.value; }));

TEST(HtmlText, Widths) {
  // A plain number or a number with "px" comes back as that number. A percentage comes back as a
  // fraction, so 50% gives 0.5.
  EXPECT_DOUBLE_EQ(html::widthFromAttribute("50"), 50);
  EXPECT_DOUBLE_EQ(html::widthFromAttribute("120px"), 120);
  EXPECT_DOUBLE_EQ(html::widthFromAttribute("50%"), 0.5);
  EXPECT_DOUBLE_EQ(html::widthFromAttribute("auto"), 1);  // unusable: as if absent
}

// ---- documents -------------------------------------------------------------------------------

HtmlDocument parse(std::string_view html) { return parseDocument(html, "Arial", 10); }

TEST(HtmlDocumentTest, ElementKindsAndRoles) {
  struct Row {
    std::string tag;
    ElementKind kind;
    TreeRole role;
  };
  // Tags that share a meaning map to one kind: noframes to Body, strong to Bold, em to Italic.
  // Only some kinds open or close a subtree. TableSection, ListItem, Superscript and Subscript are
  // leaves even with start and end forms. Only h1 to h6 count as headings.
  const std::vector<Row> rows = {
      {"<head>", ElementKind::Head, TreeRole::Open},          {"</title>", ElementKind::Title, TreeRole::Close},
      {"<noframes>", ElementKind::Body, TreeRole::Open},       {"<strong>", ElementKind::Bold, TreeRole::Open},
      {"</em>", ElementKind::Italic, TreeRole::Close},         {"<p align=left>", ElementKind::Paragraph, TreeRole::Open},
      {"<br>", ElementKind::LineBreak, TreeRole::Leaf},        {"<hr>", ElementKind::Rule, TreeRole::Leaf},
      {"<li>", ElementKind::ListItem, TreeRole::Leaf},         {"<tbody>", ElementKind::TableSection, TreeRole::Leaf},
      {"<th>", ElementKind::TableCell, TreeRole::Open},        {"</th>", ElementKind::TableCell, TreeRole::Close},
      {"<h6>", ElementKind::Heading, TreeRole::Open},          {"<h7>", ElementKind::Unknown, TreeRole::Leaf},
      {"<sup>", ElementKind::Superscript, TreeRole::Leaf},     {"</sub>", ElementKind::Subscript, TreeRole::Leaf},
      {"<script>", ElementKind::HiddenStart, TreeRole::Leaf},  {"</style>", ElementKind::HiddenEnd, TreeRole::Leaf},
      {"<!-- c -->", ElementKind::Comment, TreeRole::Leaf},    {"<-- x>", ElementKind::CommentEnd, TreeRole::Leaf},
      {"<center>", ElementKind::Centring, TreeRole::Open},     {"<blink>", ElementKind::Unknown, TreeRole::Leaf},
  };
  for (const Row& r : rows) {
    // The leading "<html>" makes element 0 the root, so the tag under test is always element 1.
    const HtmlDocument d = parse("<html>" + r.tag);
    ASSERT_EQ(d.elements.size(), 2u) << r.tag;
    EXPECT_EQ(d.elements[1].kind, r.kind) << r.tag;
    EXPECT_EQ(d.elements[1].role, r.role) << r.tag;
    EXPECT_TRUE(d.elements[1].isTag);
  }
}

TEST(HtmlDocumentTest, FontValues) {
  // Element indices: 1 font +2, 2 font size 5, 3 h1, 4 h6, 5 big, 6 small, 7 font face=',x'. A
  // FONT without face keeps the default name given to parse. A face list keeps only its first
  // family, but a face starting with a comma is kept whole. h1 gives 17.2 and bold, h6 gives 11.2,
  // and big and small give 11 and 9.
  const HtmlDocument d = parse(
      "<html><font size=+2><font size=5 face='Times New Roman, serif' color=#00ff00><h1><h6><big><small>"
      "<font face=',x'>");
  EXPECT_NEAR(d.elements[1].fontSize, 12.4, 1e-9);
  EXPECT_EQ(d.elements[1].fontName, "Arial");
  EXPECT_NEAR(d.elements[2].fontSize, 12.4, 1e-9);
  EXPECT_EQ(d.elements[2].fontName, "Times New Roman");
  EXPECT_EQ(d.elements[2].colour, (Rgb{0, 255, 0}));
  EXPECT_NEAR(d.elements[3].fontSize, 17.2, 1e-9);
  EXPECT_TRUE(d.elements[3].bold);
  EXPECT_NEAR(d.elements[4].fontSize, 11.2, 1e-9);
  EXPECT_DOUBLE_EQ(d.elements[5].fontSize, 11);
  EXPECT_DOUBLE_EQ(d.elements[6].fontSize, 9);
  EXPECT_EQ(d.elements[7].fontName, ",x");
}

TEST(HtmlDocumentTest, FontTakesTheBodyTextColour) {
  // Body attributes fill the document-wide text, link and back colours and the background source.
  // The later FONT (element 1) has no colour attribute and takes the body text colour, navy.
  const HtmlDocument d = parse("<body text=navy link=red bgcolor=white background='tile.gif'><font>x</font>");
  EXPECT_EQ(d.textColour, (Rgb{0, 0, 0x80}));
  EXPECT_EQ(d.linkColour, (Rgb{255, 0, 0}));
  ASSERT_TRUE(d.backColour.has_value());
  EXPECT_EQ(*d.backColour, colours::white);
  EXPECT_EQ(d.backgroundSource, "tile.gif");
  EXPECT_EQ(d.elements[1].colour, (Rgb{0, 0, 0x80}));
}

TEST(HtmlDocumentTest, TableCellImageAndAnchorAttributes) {
  // Element indices: 1 table, 2 to 4 cells, 5 and 6 images, 7 and 8 anchors. A table width of 80%
  // gives factor 0.8, while the cell's 50px stays 50. Align values match whatever their case.
  // Values pass through numeric-reference decoding ("a&#038;b" gives "a&b").
  const HtmlDocument d = parse(
      "<html><table width=80% border=2 cellpadding=5 cellspacing=0 align=center>"
      "<td width=50px colspan=3 align=right><td nowrap width=50><td align=CENTER>"
      "<img src='a&#038;b.gif' alt='map' width=20 height=10 hspace=1 vspace=0 border=1><img src=x>"
      "<a href='page&#046;htm' name=n1 title='Go'><a id=top>");
  const auto& e = d.elements;
  EXPECT_DOUBLE_EQ(e[1].widthFactor, 0.8);
  EXPECT_EQ(e[1].border, 2);
  EXPECT_EQ(e[1].cellPadding, 5);
  EXPECT_EQ(e[1].cellSpacing, 0);
  EXPECT_TRUE(e[1].centred);
  EXPECT_DOUBLE_EQ(e[2].widthFactor, 50);
  EXPECT_EQ(e[2].columnSpan, 3);
  EXPECT_TRUE(e[2].rightAligned);
  EXPECT_DOUBLE_EQ(e[3].widthFactor, 1);  // the name read is "NOWRAP WIDTH"
  EXPECT_TRUE(e[4].centred);
  EXPECT_EQ(e[5].imageSource, "a&b.gif");
  EXPECT_EQ(e[5].imageAlternativeText, "map");
  EXPECT_EQ(e[5].imageWidth, 20);
  EXPECT_EQ(e[5].imageHeight, 10);
  EXPECT_EQ(e[5].horizontalSpace, 1);
  EXPECT_EQ(e[5].verticalSpace, 0);
  EXPECT_EQ(e[5].border, 1);
  // The image with only src gets 2 for both horizontal and vertical space.
  EXPECT_EQ(e[6].horizontalSpace, 2);
  EXPECT_EQ(e[6].verticalSpace, 2);
  EXPECT_EQ(e[7].linkTarget, "page.htm");
  EXPECT_EQ(e[7].anchorName, "n1");
  EXPECT_EQ(e[7].linkTitle, "Go");
  // After parsing, left is -1.
  EXPECT_EQ(e[7].left, -1);
  EXPECT_EQ(e[8].anchorName, "top");
  // anchors lists, by element index, the elements that carry name or id.
  EXPECT_EQ(d.anchors, (std::vector<int>{7, 8}));
}

TEST(HtmlDocumentTest, HugeAttributeValuesAreHeldToLimits) {
  // Numeric attributes are clamped: a span that overflows int gives 1000, a negative border gives
  // 0, and 1e300 padding gives 1000.
  const HtmlDocument d = parse("<html><td colspan=99999999999><table border=-5 cellpadding=1e300>");
  EXPECT_EQ(d.elements[1].columnSpan, 1000);
  EXPECT_EQ(d.elements[2].border, 0);
  EXPECT_EQ(d.elements[2].cellPadding, 1000);
}

TEST(HtmlDocumentTest, TextRunWords) {
  // Element indices: 0 p, 1 run, 2 /p, 3 p, 4 run.
  const HtmlDocument d = parse("<p>&nbsp;&nbsp;a b&#300;c</p><p> x  y </p>");
  EXPECT_TRUE(d.elements[1].words.empty());  // a code above 255 drops the whole run
  // The leading and trailing blanks each give an empty word. The doubled blank between x and y
  // gives none.
  EXPECT_EQ(d.elements[4].words, (std::vector<std::string>{"", "x", "y", ""}));
  const HtmlDocument n = parse("<p>&nbsp;&nbsp;a</p>");
  // Two &nbsp; before the word give two empty words.
  EXPECT_EQ(n.elements[1].words, (std::vector<std::string>{"", "", "a"}));
}

// Returns a copy of the child list so it can be compared with a vector literal.
std::vector<int> children(const HtmlElement& e) { return e.children; }

TEST(HtmlDocumentTest, TreeClosesTheInnermostWhateverItsName) {
  // Elements: 0 b, 1 i, 2 "a", 3 /b, 4 " b", 5 /i. Each closing tag closes the innermost open
  // element whatever its name.
  const HtmlDocument d = parse("<b><i>a</b> b</i>");
  const auto& e = d.elements;
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[1].parent, 0);  // <i>
  EXPECT_EQ(e[2].parent, 1);  // a
  EXPECT_EQ(e[3].parent, 1);  // </b> ends the italic element
  // The closing tag is in children, last, but childCount leaves it out: 1 here against two
  // entries.
  EXPECT_EQ(e[1].childCount, 1);
  EXPECT_EQ(children(e[1]), (std::vector<int>{2, 3}));
  EXPECT_EQ(e[4].parent, 0);  // " b"
  EXPECT_EQ(e[5].parent, 0);  // </i> ends the bold one
  EXPECT_EQ(e[0].childCount, 2);
  EXPECT_EQ(children(e[0]), (std::vector<int>{1, 4, 5}));
  // position is the index in the parent's children, counted from 0.
  EXPECT_EQ(e[1].position, 0);
  EXPECT_EQ(e[4].position, 1);
  EXPECT_EQ(e[5].position, 2);
  // subtreeEnd is the index of the last element in the subtree, here the whole document.
  EXPECT_EQ(e[0].subtreeEnd, 5);
}

TEST(HtmlDocumentTest, ElementsAfterTheRootClosesHaveNoParent) {
  // Elements: 0 p, 1 a, 2 /p, 3 b, 4 c. Once the first element is closed, later elements get
  // parent -1.
  const HtmlDocument d = parse("<p>a</p><b>c</b>");
  EXPECT_EQ(d.elements[2].parent, 0);
  EXPECT_EQ(d.elements[3].parent, -1);
  EXPECT_EQ(d.elements[4].parent, -1);
  // The draw range leaves out the root itself and ends at the tag closing it.
  const DrawRange r = drawRange(d.elements);
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.last, 2);
}

TEST(HtmlDocumentTest, HtmlBodyDocument) {
  // Elements: 0 html, 1 body, 2 b, 3 x, 4 /b, 5 " y", 6 /body, 7 /html. The unknown html element
  // is still the root.
  const HtmlDocument d = parse("<html><body><b>x</b> y</body></html>");
  const auto& e = d.elements;
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, ElementKind::Unknown);
  EXPECT_EQ(e[1].kind, ElementKind::Body);
  EXPECT_EQ(e[1].parent, 0);
  EXPECT_EQ(e[6].parent, 1);  // </body> closes BODY
  EXPECT_EQ(e[7].parent, 0);  // </html>: an unknown leaf of the root
  EXPECT_EQ(e[7].kind, ElementKind::Unknown);
  EXPECT_EQ(e[0].childCount, 2);
  const DrawRange r = drawRange(e);
  EXPECT_EQ(r.first, 1);
  // The range stops at </body> (6), not at the trailing </html>.
  EXPECT_EQ(r.last, 6);
}

TEST(HtmlDocumentTest, UnclosedElementsReachTheEnd) {
  // Elements: 0 body, 1 p, 2 a, 3 p, 4 b, 5 br. Paragraph is Open, so the second <p> nests in the
  // first rather than closing it.
  const HtmlDocument d = parse("<body><p>a<p>b<br>");
  EXPECT_EQ(d.elements[0].subtreeEnd, 5);
  EXPECT_EQ(d.elements[3].subtreeEnd, 5);
  EXPECT_EQ(d.elements[3].parent, 1);
}

TEST(HtmlDocumentTest, DeepNestingBuildsWithoutRecursion) {
  std::string html;
  // Elements 0 to 99999 are <b>, 100000 the run and 100001 the only </b>. Both of the last two
  // attach to the innermost <b>.
  for (int i = 0; i < 100000; ++i) html += "<b>";
  html += "x</b>";
  const HtmlDocument d = parse(html);
  ASSERT_EQ(d.elements.size(), 100002u);
  EXPECT_EQ(d.elements[100000].parent, 99999);
  EXPECT_EQ(d.elements[100001].parent, 99999);
}

TEST(HtmlDocumentTest, DocumentTitle) {
  // The title is the decoded run inside TITLE. With no TITLE, an empty document, or a TITLE with
  // no run after it, the result is "Unknown". An empty TITLE pair gives an empty string.
  EXPECT_EQ(documentTitle(parse("<html><head><title>My &#065; page</title></head>").elements), "My A page");
  EXPECT_EQ(documentTitle(parse("<html><body>x</body>").elements), "Unknown");
  EXPECT_EQ(documentTitle(parse("").elements), "Unknown");
  EXPECT_EQ(documentTitle(parse("<html><title></title>").elements), "");
  EXPECT_EQ(documentTitle(parse("<html><title>").elements), "Unknown");
}

// ---- the control's parsing side --------------------------------------------------------------

TEST(HtmlLabelParsing, AssignmentResetsColoursAndKeepsTheNormalisedText) {
  HTMLLabel label;
  label.setBackColor(colours::white);
  // The assigned HTML is stored normalised (CR LF becomes one blank, &amp; becomes &#038;). Each
  // assignment resets the back, text and link colours to buttonFace, black and blue, discarding
  // the earlier setBackColor.
  label.setDocumentHTML("<body>\r\nA &amp; B</body>");
  EXPECT_EQ(label.documentHTML(), "<body> A &#038; B</body>");
  EXPECT_EQ(label.backColor(), colours::buttonFace);
  EXPECT_EQ(label.textColour(), colours::black);
  EXPECT_EQ(label.linkColour(), colours::blue);
  // Body colours given in the document override those resets.
  label.setDocumentHTML("<body bgcolor=yellow text=red>x</body>");
  EXPECT_EQ(label.backColor(), (Rgb{255, 255, 0}));
  EXPECT_EQ(label.textColour(), (Rgb{255, 0, 0}));
  // A document without BODY goes back to black text after a red-text one.
  label.setDocumentHTML("<p>x</p>");
  EXPECT_EQ(label.textColour(), colours::black);
}

TEST(HtmlLabelParsing, PublicHelpers) {
  HTMLLabel label;
  // mstrTagID gives the tag name of the element at an index, and an empty string past the end.
  label.setDocumentHTML("<html><td width=5 colspan=\"2\">x");
  EXPECT_EQ(label.mstrTagID(1), "TD");
  EXPECT_EQ(label.mstrTagID(99), "");
  // mintExtractTagAttributes returns the count and leaves names and values in attributeNames and
  // attributeValues. The following "<br>" call shows these lists are replaced, not appended to.
  EXPECT_EQ(label.mintExtractTagAttributes("<td width=5 colspan=\"2\">"), 2);
  EXPECT_EQ(label.attributeNames(), (std::vector<std::string>{"WIDTH", "COLSPAN"}));
  EXPECT_EQ(label.attributeValues(), (std::vector<std::string>{"5", "2"}));
  EXPECT_EQ(label.mintExtractTagAttributes("<br>"), 0);
  EXPECT_TRUE(label.attributeNames().empty());
  // Running mBuildHierarchy again on the stored elements leaves the parent links as parsing set
  // them.
  label.mBuildHierarchy();
  EXPECT_EQ(label.elements()[1].parent, 0);
}

TEST(HtmlLabelParsing, FontValuesFollowTheDefaultSizeAtAssignment) {
  HTMLLabel label;
  // Sizes come from the default size in force at assignment: h1 gives 19.2 with default 12,
  // against 17.2 with 10 in FontValues.
  label.setDefaultFontSize(12);
  label.setDocumentHTML("<html><h1>");
  EXPECT_NEAR(label.elements()[1].fontSize, 19.2, 1e-9);
}

TEST(HtmlLabelParsing, PropertiesPersistWithDefaults) {
  HTMLLabel fresh;
  EXPECT_EQ(fresh.defaultFontName(), "Arial");
  EXPECT_EQ(fresh.version(), "0.2.0");
  HTMLLabel label;
  // Reading an empty bag applies the bag defaults, whose font name differs from a fresh control's.
  label.readProperties({});
  EXPECT_EQ(label.defaultFontName(), "MS Sans Serif");
  EXPECT_DOUBLE_EQ(label.defaultFontSize(), 10);
  EXPECT_EQ(label.appearance(), 1);
  EXPECT_EQ(label.borderStyle(), 1);
  EXPECT_FALSE(label.enableAnchors());
  EXPECT_FALSE(label.enableScroll());
  EXPECT_TRUE(label.enableTooltips());
  EXPECT_EQ(label.backColor(), colours::buttonFace);

  label.setEnableAnchors(true);
  label.setDefaultFontName("Tahoma");
  label.setDefaultFontSize(8.5);
  label.setBackColor(Rgb{1, 2, 3});
  HTMLLabel::PropertyBag bag;
  // Writing and then reading the bag carries each changed property over to a second control.
  label.writeProperties(bag);
  HTMLLabel copy;
  copy.readProperties(bag);
  EXPECT_TRUE(copy.enableAnchors());
  EXPECT_EQ(copy.defaultFontName(), "Tahoma");
  EXPECT_DOUBLE_EQ(copy.defaultFontSize(), 8.5);
  EXPECT_EQ(copy.backColor(), (Rgb{1, 2, 3}));
}

}  // namespace
}  // namespace quiz::textview
