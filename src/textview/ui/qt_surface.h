#pragma once
// The drawing surface over a QPainter: a widget, a QImage or a QPrinter page. Positions are in
// the caller's units: unitsPerPixel device pixels make one unit (1 for the HTML label's pixels,
// 15 for twips on a screen, 1440 / dpi for a printer in twips). Fonts are sized in points; the
// "Symbol" font's characters are drawn as their Unicode equivalents in a font the machine has.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "textview/drawing_surface.h"

namespace quiz::textview {

// A picture the Qt layer loaded (LoadImage fills one).
class QtPicture : public Picture {
 public:
  explicit QtPicture(QImage image) : image_(std::move(image)) {}
  int widthPixels() const override { return image_.width(); }
  int heightPixels() const override { return image_.height(); }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

class QtSurface : public DrawingSurface {
 public:
  // The painter must be active on its device; width and height are in units.
  QtSurface(QPainter* painter, double width, double height, double unitsPerPixel = 1.0);

  // The family that stands in for the "Symbol" font (DejaVu Sans unless changed).
  static void setSymbolFamily(const QString& family);

  double width() const override { return width_; }
  double height() const override { return height_; }
  void setSize(double width, double height) {
    width_ = width;
    height_ = height;
  }
  void setBackColor(Rgb colour) override { back_ = colour; }
  Rgb backColor() const override { return back_; }
  void clear() override;
  void setFont(const FontSpec& font) override;
  const FontSpec& font() const override { return font_; }
  void setTextColor(Rgb colour) override { text_ = colour; }
  Rgb textColor() const override { return text_; }
  double textWidth(std::string_view text) const override;
  double textHeight(std::string_view text) const override;
  double textMiddle() const override;
  void drawText(double x, double y, std::string_view text) override;
  void drawLine(double x1, double y1, double x2, double y2, Rgb colour, int penWidth) override;
  void fillRect(double x, double y, double w, double h, Rgb colour) override;
  void drawPicture(const Picture& picture, double x, double y, double w, double h) override;
  void tilePicture(const Picture& picture, double x, double y, double w, double h, double offsetY) override;
  double unitsPerPixel() const override { return upp_; }

  // The Qt text that a surface text shows in the current font (symbol bytes mapped).
  QString displayText(std::string_view text) const;
  const QFont& qfont() const { return current_->font; }

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
    bool symbol = false;
    double ascent = 0, height = 0;
    mutable std::unordered_map<std::string, double, TextHash, std::equal_to<>> widths;
  };
  struct FontKey {
    std::string name;
    double size;
    bool bold, italic, underline;
    bool operator==(const FontKey&) const = default;
  };
  struct FontKeyHash {
    size_t operator()(const FontKey& k) const;
  };

  QPointF toDevice(double x, double y) const { return {x / upp_, y / upp_}; }

  QPainter* painter_;
  double width_, height_, upp_;
  Rgb back_ = colours::white;
  Rgb text_ = colours::black;
  FontSpec font_{"Arial", 10};
  std::unordered_map<FontKey, std::unique_ptr<FontEntry>, FontKeyHash> fonts_;
  FontEntry* current_ = nullptr;
  bool painterFontSet_ = false;
};

}  // namespace quiz::textview
