/*
 * Carries out the QtSurface drawing calls on a QPainter, dividing every position and size by the
 * units per pixel to get device pixels. A font is built once for each name, size and style, and
 * kept with its metrics, ascent, height and a cache of text widths; setFont only switches the
 * current entry, and drawText sets the painter's font lazily. Text bytes become Unicode through
 * code page 1252, or through the symbol table for the Symbol font, before they are measured or
 * drawn. Without a painter the painting calls do nothing.
 */
#include "textview/ui/qt_surface.h"

#include <QPen>
#include <cmath>
#include <functional>

#include "common/cp1252.h"
#include "common/vbtext.h"
#include "textview/symbol_font.h"
#include "common/ui/qt_colour.h"

namespace quiz::textview {

namespace {

// Shared by all surfaces; a change affects only fonts built after it, because cached entries keep
// their family.
QString symbolFamily = QStringLiteral("DejaVu Sans");

using ui::toQColor;

// Each byte gives one code point; those above 0xFFFF are added as a surrogate pair through
// fromUcs4.
QString toQString(std::string_view text, bool symbol) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t cp = symbol ? symbolToUnicode(byte) : cp1252::toCodePoint(byte);
    if (cp > 0xFFFF) {
      out += QString::fromUcs4(&cp, 1);
    } else {
      out += QChar(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace

size_t QtSurface::FontKeyHash::operator()(const FontKey& k) const {
  size_t h = std::hash<std::string>()(k.name);
  h = h * 31 + std::hash<double>()(k.size);
  // The multiplication by 8 frees the three low bits for the bold, italic and underline flags.
  return h * 8 + (k.bold ? 1 : 0) + (k.italic ? 2 : 0) + (k.underline ? 4 : 0);
}

void QtSurface::setSymbolFamily(const QString& family) { symbolFamily = family; }

QtSurface::QtSurface(QPainter* painter, double width, double height, double unitsPerPixel)
    : painter_(painter), width_(width), height_(height), upp_(unitsPerPixel > 0 ? unitsPerPixel : 1.0) {
  // Selecting the default font here makes current_ non-null before any measuring or drawing.
  setFont(font_);
}

void QtSurface::setFont(const FontSpec& font) {
  font_ = font;
  const FontKey key{font.name, font.size, font.bold, font.italic, font.underline};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    const bool symbol = vb::equalsIgnoreCase(font.name, kSymbolFontName);
    QFont f(symbol ? symbolFamily : QString::fromStdString(cp1252::toUtf8(font.name)));
    // The point size is kept within 1 to 1000.
    f.setPointSizeF(font.size >= 1 ? std::min(font.size, 1000.0) : 1.0);  // also for a NaN size
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Metrics taken on the painter's device use that device's resolution, a printer's for
    // instance.
    QFontMetricsF metrics = painter_ && painter_->device() ? QFontMetricsF(f, painter_->device()) : QFontMetricsF(f);
    auto entry = std::make_unique<FontEntry>(FontEntry{f, metrics, symbol, metrics.ascent(), metrics.height(), {}});
    it = fonts_.emplace(key, std::move(entry)).first;
  }
  if (current_ != it->second.get()) {
    current_ = it->second.get();
    // The painter's font is reset only when the entry actually changes.
    painterFontSet_ = false;
  }
}

QString QtSurface::displayText(std::string_view text) const { return toQString(text, current_->symbol); }

double QtSurface::textWidth(std::string_view text) const {
  if (text.empty()) return 0;
  auto& cache = current_->widths;
  if (const auto it = cache.find(text); it != cache.end()) return it->second;
  const double w = current_->metrics.horizontalAdvance(displayText(text)) * upp_;
  // The whole cache is dropped past 50000 texts, which bounds its memory.
  if (cache.size() > 50000) cache.clear();
  cache.emplace(std::string(text), w);
  return w;
}

double QtSurface::textHeight(std::string_view) const { return current_->height * upp_; }

double QtSurface::textMiddle() const {
  // The ink of a capital, as drawn: a font's stated cap height is not always its glyphs'.
  const QRectF capital = current_->metrics.tightBoundingRect("H");
  // The tight rectangle is relative to the baseline, with negative y upward: an ascent of 12 and
  // an H from -10 to 0 give 12 + (-5) = 7 pixels below the line's top.
  return (current_->ascent + capital.center().y()) * upp_;
}

void QtSurface::clear() {
  if (painter_) painter_->fillRect(QRectF(0, 0, width_ / upp_, height_ / upp_), toQColor(back_));
  currentX = 0;
  currentY = 0;
}

void QtSurface::drawText(double x, double y, std::string_view text) {
  if (!painter_ || text.empty()) return;
  if (!painterFontSet_) {
    painter_->setFont(current_->font);
    painterFontSet_ = true;
  }
  painter_->setPen(toQColor(text_));
  const QPointF p = toDevice(x, y);
  // y is the top of the line, while QPainter::drawText takes the baseline, hence the added ascent.
  painter_->drawText(QPointF(p.x(), p.y() + current_->ascent), displayText(text));
}

void QtSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour, int penWidth) {
  if (!painter_) return;
  QPen pen(toQColor(colour));
  pen.setWidthF(std::max(1, penWidth));
  pen.setCapStyle(Qt::FlatCap);
  painter_->setPen(pen);
  // Half a pixel in, so that one-pixel lines cover whole pixels as the frames expect.
  const QPointF a = toDevice(x1, y1) + QPointF(0.5, 0.5), b = toDevice(x2, y2) + QPointF(0.5, 0.5);
  painter_->drawLine(a, b);
}

void QtSurface::fillRect(double x, double y, double w, double h, Rgb colour) {
  if (painter_) painter_->fillRect(QRectF(toDevice(x, y), QSizeF(w / upp_, h / upp_)), toQColor(colour));
}

void QtSurface::drawPicture(const Picture& picture, double x, double y, double w, double h) {
  const auto* qt = dynamic_cast<const QtPicture*>(&picture);
  if (!painter_ || !qt || qt->image().isNull()) return;
  painter_->drawImage(QRectF(toDevice(x, y), QSizeF(w / upp_, h / upp_)), qt->image());
}

void QtSurface::tilePicture(const Picture& picture, double x, double y, double w, double h, double offsetY) {
  const auto* qt = dynamic_cast<const QtPicture*>(&picture);
  if (!painter_ || !qt || qt->image().isNull()) return;
  const QPixmap tile = QPixmap::fromImage(qt->image());
  // The offset is reduced to within one tile: an offsetY of 250 with a tile 100 high and one unit
  // per pixel gives 50.
  const double offset = std::fmod(offsetY / upp_, static_cast<double>(tile.height()));
  painter_->drawTiledPixmap(QRectF(toDevice(x, y), QSizeF(w / upp_, h / upp_)), tile, QPointF(0, offset));
}

}  // namespace quiz::textview
