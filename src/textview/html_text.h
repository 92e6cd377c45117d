#pragma once
// The text rules of the HTML label's parser: normalisation, entities, numeric references,
// cutting a document into elements, tag names, attributes, colours and font sizes.
// Every function works on Windows-1252 bytes and accepts any input.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "textview/drawing_surface.h"

namespace quiz::textview::html {

// Line breaks to blanks, the named entities to three-digit numeric references, tabs to blanks and
// runs of blanks folded (a run of up to eight blanks becomes one).
std::string normaliseDocument(std::string_view text);

// Numeric references "&#NNN;" to characters. failed is set when a reference of at most three
// digits names a code above 255 (it emits nothing). CR LF, line feeds and tabs become blanks.
std::string decodeNumericReferences(std::string_view text, bool* failed = nullptr);

struct RawElement {
  std::string source;
  bool isTag = false;
};

// Tags and comments, and the non-blank text runs between them. Text before the first "<" and
// after the last ">" is dropped; a "<" with no ">" after it (or "<!--" with no "-->") ends the scan.
std::vector<RawElement> cutElements(std::string_view document);
// The same cut, handing each piece (a view into the document) to visit(piece, isTag).
void forEachElement(std::string_view document, const std::function<void(std::string_view, bool)>& visit);

// Upper-cased name of a tag text: between "<" and the first blank, or the whole inside.
std::string tagName(std::string_view tag);

using Attribute = std::pair<std::string, std::string>;  // name upper-cased, value as written
std::vector<Attribute> extractTagAttributes(std::string_view tag);

// A colour value: hexadecimal digits (any "#" removed) or one of the sixteen colour names;
// anything else is black.
Rgb parseColour(std::string_view value);

// The point size that a FONT element's SIZE gives relative to the default size.
double fontSizeFromAttribute(std::string_view value, double defaultSize);

// A WIDTH value as stored: pixels (with "px" removed) or, with "%", a fraction.
double widthFromAttribute(std::string_view value);

}  // namespace quiz::textview::html
