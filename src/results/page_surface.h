#pragma once
// The surface the reports put text on: it passes everything to the printer page, gives tab
// characters a fixed advance (to the next multiple of kTabWidth from the start of the text, as a
// typewriter's tab stops), and in measuring mode draws nothing, so a block can be laid out once
// to learn its height before it is placed.
#include "textview/drawing_surface.h"

namespace quiz::results {

class PageSurface : public textview::DrawingSurface {
 public:
  static constexpr double kTabWidth = 720;  // half an inch in twips

  PageSurface(textview::DrawingSurface& page, bool drawing) : page_(page), drawing_(drawing) {}

  double width() const override { return page_.width(); }
  double height() const override { return page_.height(); }
  void setBackColor(Rgb colour) override { page_.setBackColor(colour); }
  Rgb backColor() const override { return page_.backColor(); }
  void clear() override;
  void setFont(const textview::FontSpec& font) override { page_.setFont(font); }
  const textview::FontSpec& font() const override { return page_.font(); }
  void setTextColor(Rgb colour) override { page_.setTextColor(colour); }
  Rgb textColor() const override { return page_.textColor(); }
  double textWidth(std::string_view text) const override;
  double textHeight(std::string_view text) const override { return page_.textHeight(text); }
  void drawText(double x, double y, std::string_view text) override;
  void drawLine(double x1, double y1, double x2, double y2, Rgb colour, int penWidth) override;
  void fillRect(double x, double y, double w, double h, Rgb colour) override;
  void drawPicture(const textview::Picture& picture, double x, double y, double w, double h) override;
  double unitsPerPixel() const override { return page_.unitsPerPixel(); }

 private:
  textview::DrawingSurface& page_;
  bool drawing_;
};

}  // namespace quiz::results
