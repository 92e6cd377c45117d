/*
 * Turns an HTML string into a flat vector of HtmlElement joined into a tree by index.
 * parseDocument normalises the text and splits it into tag and text pieces. It classifies each
 * piece as it is appended, setting tag kind, tree role, font and layout attributes, body colours
 * and the anchor list. buildHierarchy then links parents, children and subtree ends. documentTitle
 * and drawRange only read the finished vector. Every link is a position in the vector, and
 * buildHierarchy resets each index to its position.
 */
#include "textview/html_document.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "common/vbtext.h"
#include "textview/html_text.h"

namespace quiz::textview {

namespace {

using K = ElementKind;
using R = TreeRole;

// Keys are upper-case tag names, with "/" for end tags, and point at string literals that live for
// the whole program. Some names share a kind (B/STRONG, TD/TH, BODY/NOFRAMES). Leaf entries such
// as LI, SUP, SUB, table sections, hidden markers and comments open no subtree and need no close.
// The third field is the heading level.
const std::unordered_map<std::string_view, TagKind>& tagTable() {
  static const std::unordered_map<std::string_view, TagKind> table = [] {
    std::unordered_map<std::string_view, TagKind> t{
        {"HEAD", {K::Head, R::Open}},          {"/HEAD", {K::Head, R::Close}},
        {"TITLE", {K::Title, R::Open}},        {"/TITLE", {K::Title, R::Close}},
        {"BODY", {K::Body, R::Open}},          {"NOFRAMES", {K::Body, R::Open}},
        {"/BODY", {K::Body, R::Close}},        {"/NOFRAMES", {K::Body, R::Close}},
        {"!--", {K::Comment, R::Leaf}},        {"--", {K::CommentEnd, R::Leaf}},
        {"STRONG", {K::Bold, R::Open}},        {"B", {K::Bold, R::Open}},
        {"/STRONG", {K::Bold, R::Close}},      {"/B", {K::Bold, R::Close}},
        {"EM", {K::Italic, R::Open}},          {"I", {K::Italic, R::Open}},
        {"/EM", {K::Italic, R::Close}},        {"/I", {K::Italic, R::Close}},
        {"U", {K::Underline, R::Open}},        {"/U", {K::Underline, R::Close}},
        {"P", {K::Paragraph, R::Open}},        {"/P", {K::Paragraph, R::Close}},
        {"BR", {K::LineBreak, R::Leaf}},       {"HR", {K::Rule, R::Leaf}},
        {"UL", {K::BulletList, R::Open}},      {"/UL", {K::BulletList, R::Close}},
        {"OL", {K::NumberedList, R::Open}},    {"/OL", {K::NumberedList, R::Close}},
        {"LI", {K::ListItem, R::Leaf}},
        {"BLOCKQUOTE", {K::Quotation, R::Open}}, {"/BLOCKQUOTE", {K::Quotation, R::Close}},
        {"TABLE", {K::Table, R::Open}},        {"/TABLE", {K::Table, R::Close}},
        {"THEAD", {K::TableSection, R::Leaf}}, {"/THEAD", {K::TableSection, R::Leaf}},
        {"TBODY", {K::TableSection, R::Leaf}}, {"/TBODY", {K::TableSection, R::Leaf}},
        {"TFOOT", {K::TableSection, R::Leaf}}, {"/TFOOT", {K::TableSection, R::Leaf}},
        {"TR", {K::TableRow, R::Open}},        {"/TR", {K::TableRow, R::Close}},
        {"TD", {K::TableCell, R::Open}},       {"TH", {K::TableCell, R::Open}},
        {"/TD", {K::TableCell, R::Close}},     {"/TH", {K::TableCell, R::Close}},
        {"FONT", {K::Font, R::Open}},          {"/FONT", {K::Font, R::Close}},
        {"BIG", {K::Bigger, R::Open}},         {"/BIG", {K::Bigger, R::Close}},
        {"SMALL", {K::Smaller, R::Open}},      {"/SMALL", {K::Smaller, R::Close}},
        {"SUP", {K::Superscript, R::Leaf}},    {"/SUP", {K::Superscript, R::Leaf}},
        {"SUB", {K::Subscript, R::Leaf}},      {"/SUB", {K::Subscript, R::Leaf}},
        {"A", {K::Anchor, R::Open}},           {"/A", {K::Anchor, R::Close}},
        {"IMG", {K::Image, R::Leaf}},
        {"CENTER", {K::Centring, R::Open}},    {"/CENTER", {K::Centring, R::Close}},
        {"FORM", {K::HiddenStart, R::Leaf}},   {"SCRIPT", {K::HiddenStart, R::Leaf}},
        {"STYLE", {K::HiddenStart, R::Leaf}},  {"/FORM", {K::HiddenEnd, R::Leaf}},
        {"/SCRIPT", {K::HiddenEnd, R::Leaf}},  {"/STYLE", {K::HiddenEnd, R::Leaf}},
        {"H1", {K::Heading, R::Open, 1}},      {"/H1", {K::Heading, R::Close, 1}},
        {"H2", {K::Heading, R::Open, 2}},      {"/H2", {K::Heading, R::Close, 2}},
        {"H3", {K::Heading, R::Open, 3}},      {"/H3", {K::Heading, R::Close, 3}},
        {"H4", {K::Heading, R::Open, 4}},      {"/H4", {K::Heading, R::Close, 4}},
        {"H5", {K::Heading, R::Open, 5}},      {"/H5", {K::Heading, R::Close, 5}},
        {"H6", {K::Heading, R::Open, 6}},      {"/H6", {K::Heading, R::Close, 6}},
    };
    return t;
  }();
  return table;
}

// NaN fails the first test and gives lo. Values in range are rounded: 2.5 gives 3, and 1e9 against
// hi 1000 gives 1000.
int clampedInt(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;  // also NaN
  if (v > hi) return hi;
  return static_cast<int>(std::lround(v));
}

int intAttribute(const std::string& value, int lo, int hi) { return clampedInt(vb::val(value), lo, hi); }

struct Classifier {
  HtmlDocument& doc;
  const std::string& defaultFontName;
  double defaultSize;

  void classify(HtmlElement& e) {
    if (!e.isTag) {
      // Text pieces get their numeric references decoded and are split at spaces into words. When
      // decoding fails, words stays empty.
      bool failed = false;
      const std::string text = html::decodeNumericReferences(e.source, &failed);
      if (!failed) e.words = vb::split(text, " ");
      return;
    }
    const TagKind tk = classifyTagName(html::tagName(e.source));
    e.kind = tk.kind;
    e.role = tk.role;
    // End tags keep only kind and role; their attributes are never read.
    if (tk.role == TreeRole::Close) return;
    switch (e.kind) {
      case K::Heading:
        e.fontName = defaultFontName;
        // The size is defaultSize + 1.2 × (7 − level): with a default of 10, H1 is 17.2 and H6 is
        // 11.2. The colour is the document text colour as set so far, so a BODY TEXT attribute
        // earlier in the text applies.
        e.fontSize = defaultSize + 1.2 * (7 - tk.headingLevel);
        e.bold = true;
        e.colour = doc.textColour;
        return;
      case K::Bigger:
      case K::Smaller:
        e.fontName = defaultFontName;
        // One point above or below the default size, not relative to any enclosing font.
        e.fontSize = defaultSize + (e.kind == K::Bigger ? 1 : -1);
        e.colour = doc.textColour;
        return;
      case K::Anchor:
        // The box stays at -1 until layout fills it. anchors lists the anchor indices in document
        // order. break, unlike return, lets the attribute loop run.
        e.left = e.top = e.right = e.bottom = -1;
        doc.anchors.push_back(e.index);
        break;
      case K::Font:
        e.fontName = defaultFontName;
        e.fontSize = defaultSize;
        e.colour = doc.textColour;
        break;
      case K::Body:
      case K::Table:
      case K::TableCell:
      case K::Image:
        break;
      // All other kinds take no attributes; only the kinds that break out of the switch reach the
      // attribute loop.
      default:
        return;
    }
    for (const auto& [name, value] : html::extractTagAttributes(e.source)) applyAttribute(e, name, value);
  }

  void applyAttribute(HtmlElement& e, const std::string& name, const std::string& value) {
    switch (e.kind) {
      case K::Body:
        // Body attributes set document-wide values, so a later BODY or NOFRAMES tag overrides an
        // earlier one.
        if (name == "BGCOLOR") doc.backColour = html::parseColour(value);
        else if (name == "TEXT") doc.textColour = html::parseColour(value);
        else if (name == "LINK") doc.linkColour = html::parseColour(value);
        else if (name == "BACKGROUND") doc.backgroundSource = value;
        break;
      case K::Table:
      case K::TableCell:
        // WIDTH and ALIGN apply to tables and cells. COLSPAN applies only to cells (1..1000), and
        // BORDER, CELLPADDING and CELLSPACING only to tables. Other names are ignored.
        if (name == "WIDTH") e.widthFactor = std::min(html::widthFromAttribute(value), 100000.0);
        else if (name == "ALIGN") applyAlign(e, value);
        else if (e.kind == K::TableCell && name == "COLSPAN") e.columnSpan = intAttribute(value, 1, 1000);
        else if (e.kind == K::Table && name == "BORDER") e.border = intAttribute(value, 0, 100);
        else if (e.kind == K::Table && name == "CELLPADDING") e.cellPadding = intAttribute(value, 0, 1000);
        else if (e.kind == K::Table && name == "CELLSPACING") e.cellSpacing = intAttribute(value, 0, 1000);
        break;
      case K::Font:
        if (name == "FACE") {
          const size_t comma = value.find(',');
          // Only the first name of a face list is kept: "Arial, Helvetica" gives "Arial". A value
          // that starts with a comma is kept whole.
          e.fontName = comma != std::string::npos && comma > 0 ? value.substr(0, comma) : value;
        } else if (name == "COLOR") {
          e.colour = html::parseColour(value);
        } else if (name == "SIZE") {
          // The size is worked out against the document default, not the enclosing font.
          e.fontSize = html::fontSizeFromAttribute(value, defaultSize);
        }
        break;
      case K::Anchor:
        // HREF, SRC and ALT are decoded; ID, NAME and TITLE are stored as written.
        if (name == "HREF") e.linkTarget = html::decodeNumericReferences(value);
        else if (name == "ID" || name == "NAME") e.anchorName = value;
        else if (name == "TITLE") e.linkTitle = value;
        break;
      case K::Image:
        if (name == "SRC") e.imageSource = html::decodeNumericReferences(value);
        else if (name == "ALT") e.imageAlternativeText = html::decodeNumericReferences(value);
        else if (name == "WIDTH") e.imageWidth = intAttribute(value, 0, 10000);
        else if (name == "HEIGHT") e.imageHeight = intAttribute(value, 0, 10000);
        else if (name == "HSPACE") e.horizontalSpace = intAttribute(value, 0, 1000);
        else if (name == "VSPACE") e.verticalSpace = intAttribute(value, 0, 1000);
        else if (name == "BORDER") e.border = intAttribute(value, 0, 100);
        break;
      default:
        break;
    }
  }

  static void applyAlign(HtmlElement& e, const std::string& value) {
    // Compared case-insensitively. CENTER applies to tables and cells, RIGHT only to cells. Other
    // values change nothing.
    const std::string v = vb::ucase(value);
    if (v == "CENTER") e.centred = true;
    else if (v == "RIGHT" && e.kind == K::TableCell) e.rightAligned = true;
  }
};

}  // namespace

// Expects an upper-case name. An unknown tag becomes an Unknown leaf, so it never changes the
// nesting.
TagKind classifyTagName(std::string_view upperName) {
  const auto& table = tagTable();
  const auto it = table.find(upperName);
  if (it == table.end()) return {K::Unknown, R::Leaf};
  return it->second;
}

HtmlDocument parseDocument(std::string_view html, const std::string& defaultFontName, double defaultFontSize) {
  HtmlDocument doc;
  doc.normalised = html::normaliseDocument(html);
  // At most two elements per "<"; reserving is cheap, untouched room costs nothing.
  doc.elements.reserve(2 * static_cast<size_t>(std::count(doc.normalised.begin(), doc.normalised.end(), '<')));
  Classifier classifier{doc, defaultFontName, defaultFontSize};
  html::forEachElement(doc.normalised, [&](std::string_view piece, bool isTag) {
    HtmlElement& e = doc.elements.emplace_back();
    e.source = std::string(piece);
    e.isTag = isTag;
    e.index = static_cast<int>(doc.elements.size() - 1);
    classifier.classify(e);
  });
  // Runs only once every element is appended, because it walks the vector by index.
  buildHierarchy(doc.elements);
  return doc;
}

// Element 0 is the root whatever its kind, and each later element becomes a child of the innermost
// open element. A close is not matched by kind: it closes whatever element is open, so in
// "<B><I>x</B>" the /B closes the I.
void buildHierarchy(std::vector<HtmlElement>& elements) {
  const int n = static_cast<int>(elements.size());
  for (int i = 0; i < n; ++i) {
    HtmlElement& e = elements[i];
    e.parent = -1;
    e.position = -1;
    e.childCount = 0;
    e.children.clear();
    e.index = i;
    e.subtreeEnd = i;
  }
  if (n == 0) return;
  int current = 0;
  int last = 0;
  // The walk stops once a close pops the root (current becomes -1). Later elements keep parent and
  // position at -1 and belong to no subtree.
  for (int i = 1; i < n && current >= 0; ++i) {
    HtmlElement& e = elements[i];
    HtmlElement& parent = elements[current];
    e.parent = current;
    // position counts every child, closes included; childCount counts only non-close children.
    e.position = static_cast<int>(parent.children.size());
    parent.children.push_back(i);
    last = i;
    if (e.role == TreeRole::Close) {
      parent.subtreeEnd = i;
      current = parent.parent;
    } else {
      ++parent.childCount;
      if (e.role == TreeRole::Open) current = i;
    }
  }
  // Elements still open at the end reach to the last element the walk placed.
  for (int open = current; open >= 0; open = elements[open].parent) elements[open].subtreeEnd = last;
}

// Uses the first open TITLE and the text piece right after it. A tag right after gives an empty
// title; no TITLE, or one as the last element, gives "Unknown".
std::string documentTitle(const std::vector<HtmlElement>& elements) {
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].kind != K::Title || elements[i].role != R::Open) continue;
    if (i + 1 >= elements.size()) break;
    const HtmlElement& next = elements[i + 1];
    if (next.isTag) return {};  // an empty title
    return html::decodeNumericReferences(next.source);
  }
  return "Unknown";
}

// From the first open BODY (NOFRAMES counts) to the end of its subtree. Without one, the range
// runs from element 1 to the root's end, leaving out element 0. An empty vector gives the default
// range.
DrawRange drawRange(const std::vector<HtmlElement>& elements) {
  if (elements.empty()) return {};
  for (const HtmlElement& e : elements)
    if (e.kind == K::Body && e.role == R::Open) return {e.index, e.subtreeEnd};
  return {1, elements[0].subtreeEnd};
}

}  // namespace quiz::textview
