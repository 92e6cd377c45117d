#pragma once
// The equation markup of question texts and options ("\equation:" removed): a word language
// with Greek letters and signs by name, fractions ("over", "over-noline"), sub- and
// superscripts, font size words ("\12") and line breaks ("crlf").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textview/drawing_surface.h"

namespace quiz::textview {

// The "Symbol" font character of a symbol word (alpha, Beta, sqrt, "&#123&", ...), if it is one.
std::optional<char> equationSymbol(std::string_view word);

// The words of an equation text: trimmed, split at runs of blanks.
std::vector<std::string> equationWords(std::string_view text);

// Draws the equation with the surface's current font as the equation's font, starting with the
// pen at (x, y); x is the left edge that nothing goes left of. The pen is left after the
// equation (a "crlf" moves it to the left edge one line lower).
void drawEquation(DrawingSurface& surface, std::string_view text, double x, double y);

}  // namespace quiz::textview
