#pragma once
// One element of an HTML label document: a tag, a comment or a text run, with the values its
// tag's attributes gave and the place that layout found for it.
#include <string>
#include <vector>

#include "textview/drawing_surface.h"

namespace quiz::textview {

enum class ElementKind {
  Text,
  Head,
  Title,
  Body,
  Comment,
  CommentEnd,
  Bold,
  Italic,
  Underline,
  Paragraph,
  LineBreak,
  Rule,
  BulletList,
  NumberedList,
  ListItem,
  Quotation,
  Table,
  TableSection,
  TableRow,
  TableCell,
  Font,
  Heading,
  Bigger,
  Smaller,
  Superscript,
  Subscript,
  Anchor,
  Image,
  Centring,
  HiddenStart,
  HiddenEnd,
  Unknown,
};

// How an element takes part in the tree: starts a subtree, ends the innermost one, or neither.
enum class TreeRole { Leaf, Open, Close };

enum class ListKind { None, Bullet, Numbered };

struct HtmlElement {
  std::string source;
  bool isTag = false;
  ElementKind kind = ElementKind::Text;
  TreeRole role = TreeRole::Leaf;
  std::string anchorName;
  std::vector<std::string> words;
  std::string fontName;
  double fontSize = 0;
  Rgb colour;
  bool bold = false;  // headings
  std::string linkTarget, linkTitle;
  int left = 0, top = 0, right = 0, bottom = 0;
  int indent = 0;
  bool centred = false, rightAligned = false;
  std::string imageSource, imageAlternativeText;
  int imageWidth = 0, imageHeight = 0;
  int horizontalSpace = 2, verticalSpace = 2;
  ListKind listKind = ListKind::None;
  int listNumber = 0;
  double widthFactor = 1;
  int border = 0, cellPadding = 2, cellSpacing = 2;
  int columnSpan = 1;
  int childCount = 0;
  std::vector<int> children;  // counted children, then the close element when there is one
  int parent = -1;
  int position = -1;
  int index = 0;
  int subtreeEnd = 0;  // last element index of this element's subtree (its close element, if any)
};

}  // namespace quiz::textview
