/*
 * PageSurface passes drawing calls through to a page surface, optionally suppressing the drawing
 * itself. textWidth and drawText both split text at tab characters and move the offset to the next
 * tab stop, so the two always agree on advance. When drawing_ is false, nothing reaches the page
 * but the pen fields still move, which lets a caller measure a layout.
 */
#include "results/page_surface.h"

#include <cmath>

namespace quiz::results {

namespace {
// This returns the first stop strictly after offset: 0 goes to 720, 719 to 720, 720 to 1440.
double nextStop(double offset) { return (std::floor(offset / PageSurface::kTabWidth) + 1) * PageSurface::kTabWidth; }
}  // namespace

void PageSurface::clear() {
  currentX = 0;
  currentY = 0;
  // The pen goes home in both modes; only a drawing surface clears the page.
  if (drawing_) page_.clear();
}

// Widths of runs are summed with a jump to the next stop per tab; with "ab" 300 wide, "ab\tc"
// measures 720 plus the width of "c".
double PageSurface::textWidth(std::string_view text) const {
  double offset = 0;
  size_t start = 0;
  while (true) {
    const size_t tab = text.find('\t', start);
    const std::string_view run = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (!run.empty()) offset += page_.textWidth(run);
    if (tab == std::string_view::npos) return offset;
    offset = nextStop(offset);
    start = tab + 1;
  }
}

void PageSurface::drawText(double x, double y, std::string_view text) {
  double offset = 0;
  size_t start = 0;
  while (true) {
    const size_t tab = text.find('\t', start);
    const std::string_view run = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (!run.empty()) {
      if (drawing_) page_.drawText(x + offset, y, run);
      // The offset advances even when nothing is drawn, so measuring and drawing give the same
      // positions.
      offset += page_.textWidth(run);
    }
    if (tab == std::string_view::npos) return;
    offset = nextStop(offset);
    start = tab + 1;
  }
}

void PageSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour, int penWidth) {
  if (drawing_) page_.drawLine(x1, y1, x2, y2, colour, penWidth);
}

void PageSurface::fillRect(double x, double y, double w, double h, Rgb colour) {
  if (drawing_) page_.fillRect(x, y, w, h, colour);
}

void PageSurface::drawPicture(const textview::Picture& picture, double x, double y, double w, double h) {
  if (drawing_) page_.drawPicture(picture, x, y, w, h);
}

}  // namespace quiz::results
