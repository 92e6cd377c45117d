#pragma once
// The wrapped text block: running text put on a surface between a left and a right margin,
// broken into lines at blanks. Margins and heights are in the surface's units (twips on the
// question area and the printer page); the font size is in points.
#include <string_view>

#include "textview/drawing_surface.h"

namespace quiz::textview {

struct WrappedTextStyle {
  int leftMargin = 0;   // 0 means 1000
  int rightMargin = 0;  // 0 means 1000
  std::string_view fontName;  // empty means "Arial"
  int fontSize = 0;           // 0 means 10
  bool bold = false;
};

// Surface form: starts at the pen's current height.
void putWrappedText(DrawingSurface& surface, std::string_view text, const WrappedTextStyle& style);

// Printer form: first moves the pen to height y when y is not 0, and never starts above 500.
void printWrappedText(DrawingSurface& surface, std::string_view text, const WrappedTextStyle& style, long y);

// Length of the first line of text within the available width: the whole text when it fits,
// else the longest beginning that ends with a blank and fits, else the longest beginning that
// fits (at least one character).
size_t wrappedLineLength(const DrawingSurface& surface, std::string_view text, double available);

}  // namespace quiz::textview
