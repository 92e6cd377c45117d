#include "textview/wrapped_text.h"

#include <algorithm>
#include <string>

namespace quiz::textview {

namespace {

// Surface failures skip the one operation and the block goes on.
template <typename F>
void attempt(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

double measure(const DrawingSurface& surface, std::string_view text) {
  double w = 0;
  attempt([&] { w = surface.textWidth(text); });
  return w;
}

// Prints a piece; carriage returns start new lines at the left margin and swallow the character
// after them (the line feed). A piece without them ends with a line break when asked.
void putPiece(DrawingSurface& surface, std::string_view piece, double leftMargin, bool lineBreak) {
  if (piece.find('\r') == std::string_view::npos) {
    attempt([&] { surface.print(piece, lineBreak); });
    return;
  }
  size_t i = 0;
  while (i < piece.size()) {
    const size_t cr = piece.find('\r', i);
    const std::string_view run = piece.substr(i, cr == std::string_view::npos ? std::string_view::npos : cr - i);
    if (!run.empty()) attempt([&] { surface.print(run, false); });
    if (cr == std::string_view::npos) break;
    attempt([&] { surface.print("", true); });
    surface.currentX = leftMargin;
    i = cr + 2;
  }
  if (lineBreak) attempt([&] { surface.print("", true); });
}

void putBlock(DrawingSurface& surface, std::string_view text, const WrappedTextStyle& style) {
  const double left = style.leftMargin != 0 ? style.leftMargin : 1000;
  const double right = style.rightMargin != 0 ? style.rightMargin : 1000;
  const std::string fontName = style.fontName.empty() ? std::string("Arial") : std::string(style.fontName);
  const int fontSize = style.fontSize != 0 ? style.fontSize : 10;
  attempt([&] { surface.setFontSize(fontSize); });
  attempt([&] { surface.setFontName(fontName); });
  attempt([&] { surface.setFontBold(style.bold); });
  surface.currentX = left;
  double usable = 0;
  attempt([&] { usable = surface.width(); });
  const double available = usable - right - left;

  if (measure(surface, text) <= available) {
    putPiece(surface, text, left, text.find('\r') == std::string_view::npos);
    return;
  }
  // Too wide: each line of the text (up to a carriage return, whose next character is skipped)
  // is cut on its own, so a line that fits is never broken because of the lines before it.
  // Every line ends with a line break; an empty line (also the one after a final carriage return)
  // is a line break alone.
  std::string_view lines = text;
  while (true) {
    const size_t cr = lines.find('\r');
    std::string_view rest = lines.substr(0, cr);
    surface.currentX = left;
    if (rest.empty()) attempt([&] { surface.print("", true); });
    while (!rest.empty()) {
      const size_t k = wrappedLineLength(surface, rest, available);
      surface.currentX = left;
      putPiece(surface, rest.substr(0, k), left, true);
      rest.remove_prefix(k);
    }
    if (cr == std::string_view::npos) break;
    lines.remove_prefix(std::min(cr + 2, lines.size()));
  }
}

}  // namespace

size_t wrappedLineLength(const DrawingSurface& surface, std::string_view text, double available) {
  // Widths grow with the length of a beginning, so the longest fitting beginning that ends with a
  // blank is found by trying them in order until one does not fit.
  size_t best = 0;
  bool overflowed = false;
  for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1)) {
    if (measure(surface, text.substr(0, blank + 1)) > available) {
      overflowed = true;
      break;
    }
    best = blank + 1;
  }
  if (!overflowed && (best == text.size() || measure(surface, text) <= available)) return text.size();
  if (best > 0) return best;
  // No blank to break at: the word is broken at the available width.
  size_t k = 1;
  while (k < text.size() && measure(surface, text.substr(0, k + 1)) <= available) ++k;
  return k;
}

void putWrappedText(DrawingSurface& surface, std::string_view text, const WrappedTextStyle& style) {
  putBlock(surface, text, style);
}

void printWrappedText(DrawingSurface& surface, std::string_view text, const WrappedTextStyle& style, long y) {
  if (y != 0) surface.currentY = static_cast<double>(y);
  if (surface.currentY < 500) surface.currentY = 500;
  putBlock(surface, text, style);
}

}  // namespace quiz::textview
