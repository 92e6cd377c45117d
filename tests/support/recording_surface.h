#pragma once
// A drawing surface that draws nothing and records every operation, with fixed metrics so that
// layouts can be checked exactly: every character is half the font size wide and a line is
// one and a half times the font size high (times unitsPerPoint).
#include <string>
#include <vector>

#include "textview/drawing_surface.h"

namespace quiz::textview {

class RecordingPicture : public Picture {
 public:
  RecordingPicture(int w, int h) : w_(w), h_(h) {}
  int widthPixels() const override { return w_; }
  int heightPixels() const override { return h_; }

 private:
  int w_, h_;
};

class RecordingSurface : public DrawingSurface {
 public:
  struct Op {
    enum class Kind { Clear, Text, Line, Rect, Picture } kind = Kind::Text;
    double x = 0, y = 0, x2 = 0, y2 = 0;  // Line: both ends; Rect/Picture: x2, y2 = width, height
    std::string text;
    FontSpec font;
    Rgb colour;
    int penWidth = 0;
    const Picture* picture = nullptr;
  };

  explicit RecordingSurface(double width = 400, double height = 300, double unitsPerPoint = 1.0,
                            double unitsPerPixel = 1.0);

  void setSize(double width, double height) {
    width_ = width;
    height_ = height;
  }

  double width() const override { return width_; }
  double height() const override { return height_; }
  void setBackColor(Rgb colour) override { back_ = colour; }
  Rgb backColor() const override { return back_; }
  void clear() override;
  void setFont(const FontSpec& font) override { font_ = font; }
  const FontSpec& font() const override { return font_; }
  void setTextColor(Rgb colour) override { text_ = colour; }
  Rgb textColor() const override { return text_; }
  double textWidth(std::string_view text) const override;
  double textHeight(std::string_view text) const override;
  void drawText(double x, double y, std::string_view text) override;
  void drawLine(double x1, double y1, double x2, double y2, Rgb colour, int penWidth) override;
  void fillRect(double x, double y, double w, double h, Rgb colour) override;
  void drawPicture(const Picture& picture, double x, double y, double w, double h) override;
  double unitsPerPixel() const override { return unitsPerPixel_; }

  std::vector<Op> ops;
  // The recorded texts only, in order.
  std::vector<Op> texts() const;
  std::vector<Op> lines() const;

 private:
  double width_, height_, unitsPerPoint_, unitsPerPixel_;
  Rgb back_ = colours::buttonFace;
  Rgb text_ = colours::black;
  FontSpec font_{"Arial", 10};
};

}  // namespace quiz::textview
