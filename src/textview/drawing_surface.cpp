/*
 * Font setters, picture tiling, pen printing and "r,g,b" parsing shared by every surface. Each
 * font setter copies the current FontSpec, changes one field and passes the whole spec back
 * through setFont, so a surface only has to implement setFont and font() for all of them to work.
 */
#include "textview/drawing_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "common/vbtext.h"

namespace quiz::textview {

void DrawingSurface::setFontName(std::string name) {
  FontSpec f = font();
  f.name = std::move(name);
  setFont(f);
}

void DrawingSurface::setFontSize(double points) {
  FontSpec f = font();
  f.size = points;
  setFont(f);
}

void DrawingSurface::setFontBold(bool on) {
  FontSpec f = font();
  f.bold = on;
  setFont(f);
}

void DrawingSurface::setFontItalic(bool on) {
  FontSpec f = font();
  f.italic = on;
  setFont(f);
}

void DrawingSurface::setFontUnderline(bool on) {
  FontSpec f = font();
  f.underline = on;
  setFont(f);
}

void DrawingSurface::tilePicture(const Picture& picture, double x, double y, double w, double h,
                                 double offsetY) {
  // The tile size is the picture's own pixel size converted to surface units. A zero, negative or
  // NaN size fails the next test and draws nothing.
  const double pw = picture.widthPixels() * unitsPerPixel();
  const double ph = picture.heightPixels() * unitsPerPixel();
  if (!(pw > 0) || !(ph > 0)) return;
  // A tiny picture over a large area would mean a great many draws; such a tiling is left out.
  if ((w / pw + 1) * (h / ph + 1) > 100000) return;
  // fmod keeps the offset within one tile height, with the sign of offsetY. For y=100, ph=30 and
  // offsetY=45, rows start at 85. For offsetY=-10, startY would be 110, so it is moved up to 80
  // and the top edge is still covered.
  double startY = y - std::fmod(offsetY, ph);
  if (startY > y) startY -= ph;
  for (double ty = startY; ty < y + h; ty += ph)
    for (double tx = x; tx < x + w; tx += pw) drawPicture(picture, tx, ty, pw, ph);
}

void DrawingSurface::print(std::string_view text, bool lineBreak) {
  if (!text.empty()) drawText(currentX, currentY, text);
  if (lineBreak) {
    currentX = 0;
    // The line advance uses the text's line height, which the surface gives for any text,
    // including an empty one.
    currentY += textHeight(text);
  } else {
    currentX += textWidth(text);
  }
}

std::optional<Rgb> parseColourTriple(const std::string& text) {
  const auto parts = vb::split(text, ",");
  if (parts.size() != 3) return std::nullopt;
  std::array<int, 3> v{};
  for (size_t i = 0; i < 3; ++i) {
    const std::string p = vb::trim(parts[i]);
    // After trimming, each part must be plain digits, so signs, decimals and empty parts reject
    // the whole text. A value over 255 is clamped: "300, 12,0" gives (255,12,0).
    if (p.empty() || p.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    v[i] = std::clamp(vb::toInt(vb::val(p)), 0, 255);
  }
  return Rgb{static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2])};
}

}  // namespace quiz::textview
