#include "textview/wrapped_text.h"

#include <algorithm>
#include <string>
#include <vector>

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

namespace {

// The first of the lengths (ascending) whose beginning of the text does not fit, or the end.
// A longer beginning is never narrower, so the lengths are not tried in turn: steps that double
// pass the line's end, then halving finds it. A line costs a few measurements of about its own
// length, however long the text after it.
template <typename Lengths>
size_t firstTooWide(const DrawingSurface& surface, std::string_view text, double available, const Lengths& lengths) {
  const auto fits = [&](size_t i) { return measure(surface, text.substr(0, lengths[i])) <= available; };
  size_t low = 0;  // every length before low fits
  size_t high = lengths.size();
  for (size_t step = 1;; step *= 2) {
    const size_t probe = low + step - 1;
    if (probe >= high) break;
    if (!fits(probe)) {
      high = probe;
      break;
    }
    low = probe + 1;
  }
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (fits(mid)) low = mid + 1;
    else high = mid;
  }
  return low;
}

// The lengths from..to, as firstTooWide reads them.
struct LengthRange {
  size_t from, to;
  size_t size() const { return to >= from ? to - from + 1 : 0; }
  size_t operator[](size_t i) const { return from + i; }
};

}  // namespace

size_t wrappedLineLength(const DrawingSurface& surface, std::string_view text, double available) {
  // The longest fitting beginning that ends with a blank.
  std::vector<size_t> ends;
  for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1))
    ends.push_back(blank + 1);
  const size_t fitting = firstTooWide(surface, text, available, ends);
  const size_t best = fitting > 0 ? ends[fitting - 1] : 0;
  if (fitting < ends.size() && best > 0) return best;
  // Past the last fitting break: the whole text when all of it fits, else that break, else (no
  // break fits) the word is broken at the available width, one character at least. Beginnings are
  // tried rather than the whole text, which may be far longer than a line.
  const LengthRange longer{best + 1, text.size()};
  const size_t tooWide = firstTooWide(surface, text, available, longer);
  if (tooWide == longer.size()) return text.size();
  if (best > 0) return best;
  return std::max<size_t>(1, longer[tooWide] - 1);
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
