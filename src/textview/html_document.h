#pragma once
// A parsed HTML label document: the normalised text, its elements with their attributes and
// the element tree, and the document-wide values that BODY sets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textview/html_element.h"

namespace quiz::textview {

struct HtmlDocument {
  std::string normalised;
  std::vector<HtmlElement> elements;
  std::vector<int> anchors;  // the A elements, in order
  Rgb textColour = colours::black;
  Rgb linkColour = colours::blue;
  std::optional<Rgb> backColour;  // BGCOLOR of BODY
  std::string backgroundSource;
};

// Normalises, cuts, classifies and builds the tree. Font values are relative to the defaults.
HtmlDocument parseDocument(std::string_view html, const std::string& defaultFontName, double defaultFontSize);

// Kind and tree role of an upper-cased tag name.
struct TagKind {
  ElementKind kind;
  TreeRole role;
  int headingLevel = 0;
};
TagKind classifyTagName(std::string_view upperName);

// Rebuilds parent, position, children and subtree ends: the first element is the root; an open
// element becomes the parent of what follows; any close element ends the innermost open one.
void buildHierarchy(std::vector<HtmlElement>& elements);

// The decoded text of the element after the first TITLE; "Unknown" when there is none.
std::string documentTitle(const std::vector<HtmlElement>& elements);

// The first element to draw and the last: from the first BODY through its subtree, else the
// root's descendants. first > last when nothing is drawn.
struct DrawRange {
  int first = 0;
  int last = -1;
};
DrawRange drawRange(const std::vector<HtmlElement>& elements);

}  // namespace quiz::textview
