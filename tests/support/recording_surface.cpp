/*
 * Records drawing instead of painting. Each draw call appends one Op to ops, carrying the font and
 * colours current at that moment. The metric functions are plain arithmetic on the font size, and
 * texts() and lines() return filtered copies of ops.
 */
#include "support/recording_surface.h"

namespace quiz::textview {

RecordingSurface::RecordingSurface(double width, double height, double unitsPerPoint,
                                   double unitsPerPixel)
    : width_(width), height_(height), unitsPerPoint_(unitsPerPoint), unitsPerPixel_(unitsPerPixel) {}

void RecordingSurface::clear() {
  Op op;
  op.kind = Op::Kind::Clear;
  // Stores the background colour as it is now, so a later setBackColor does not change this entry.
  op.colour = back_;
  ops.push_back(std::move(op));
  currentX = 0;
  currentY = 0;
}

double RecordingSurface::textWidth(std::string_view text) const {
  // Counts bytes, not characters. "abcd" at font size 10 with unitsPerPoint 1 is 4 × 10 × 0.5 =
  // 20.
  return static_cast<double>(text.size()) * font_.size * 0.5 * unitsPerPoint_;
}

// Ignores the text: size 10 with unitsPerPoint 1 gives 15 for any string, even an empty one.
double RecordingSurface::textHeight(std::string_view) const { return font_.size * 1.5 * unitsPerPoint_; }

void RecordingSurface::drawText(double x, double y, std::string_view text) {
  Op op;
  op.kind = Op::Kind::Text;
  op.x = x;
  op.y = y;
  op.text = std::string(text);
  // Font and text colour are copied at draw time, so a later setFont or setTextColor leaves this
  // op as it was.
  op.font = font_;
  op.colour = text_;
  ops.push_back(std::move(op));
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour, int penWidth) {
  Op op;
  op.kind = Op::Kind::Line;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = colour;
  op.penWidth = penWidth;
  ops.push_back(std::move(op));
}

void RecordingSurface::fillRect(double x, double y, double w, double h, Rgb colour) {
  Op op;
  op.kind = Op::Kind::Rect;
  op.x = x;
  op.y = y;
  // For rectangles, x2 and y2 hold width and height, not a second corner.
  op.x2 = w;
  op.y2 = h;
  op.colour = colour;
  ops.push_back(std::move(op));
}

void RecordingSurface::drawPicture(const Picture& picture, double x, double y, double w, double h) {
  Op op;
  op.kind = Op::Kind::Picture;
  op.x = x;
  op.y = y;
  op.x2 = w;
  op.y2 = h;
  // Only the address is kept, so the picture must outlive any use of this op.
  op.picture = &picture;
  ops.push_back(std::move(op));
}

std::vector<RecordingSurface::Op> RecordingSurface::texts() const {
  std::vector<Op> out;
  for (const Op& op : ops)
    if (op.kind == Op::Kind::Text) out.push_back(op);
  return out;
}

std::vector<RecordingSurface::Op> RecordingSurface::lines() const {
  std::vector<Op> out;
  for (const Op& op : ops)
    if (op.kind == Op::Kind::Line) out.push_back(op);
  return out;
}

}  // namespace quiz::textview
