#include "delivery/ui/backdrop_parts.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "common/ui/widget_colours.h"

namespace quiz::ui {

OutlinedBox::OutlinedBox(const QColor& fill, const QColor& outline, QWidget* parent)
    : QFrame(parent), outline_(outline) {
  fillContainer(*this, fill);
}

void OutlinedBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect all = rect();
  painter.fillRect(QRect(all.left(), all.top(), all.width(), 1), outline_);
  painter.fillRect(QRect(all.left(), all.bottom(), all.width(), 1), outline_);
  painter.fillRect(QRect(all.left(), all.top(), 1, all.height()), outline_);
  painter.fillRect(QRect(all.right(), all.top(), 1, all.height()), outline_);
}

namespace {

// A one-pixel outline rounded by `radius`: straight runs between the corners, and at each corner
// two eighth-circle strokes, one from each of the two sides that meet there.
void drawRoundedOutline(QPainter& painter, const QRectF& box, qreal radius, const QColor& colour) {
  const qreal l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawRect(QRectF(l + radius, b - 1, box.width() - 2 * radius, 1));  // bottom
  painter.drawRect(QRectF(r - 1, t + radius, 1, box.height() - 2 * radius));  // right
  painter.drawRect(QRectF(l, t + radius, 1, box.height() - 2 * radius));      // left
  painter.drawRect(QRectF(l + radius, t, box.width() - 2 * radius, 1));       // top
  QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const qreal d = 2 * radius - 1;  // the circle through the middle of the one-pixel line
  const QRectF topLeft(l + 0.5, t + 0.5, d, d), topRight(r - 2 * radius + 0.5, t + 0.5, d, d);
  const QRectF bottomLeft(l + 0.5, b - 2 * radius + 0.5, d, d), bottomRight(r - 2 * radius + 0.5, b - 2 * radius + 0.5, d, d);
  // Angles in sixteenths of a degree, counter-clockwise from three o'clock; the sides in the order
  // bottom, right, left, top, each later one over the earlier.
  painter.drawArc(bottomLeft, 270 * 16, -45 * 16);
  painter.drawArc(bottomRight, 270 * 16, 45 * 16);
  painter.drawArc(topRight, 45 * 16, -45 * 16);
  painter.drawArc(bottomRight, 315 * 16, 45 * 16);
  painter.drawArc(topLeft, 135 * 16, 45 * 16);
  painter.drawArc(bottomLeft, 180 * 16, 45 * 16);
  painter.drawArc(topLeft, 135 * 16, -45 * 16);
  painter.drawArc(topRight, 45 * 16, 45 * 16);
}

}  // namespace

void FlatProgressBar::paintEvent(QPaintEvent*) {
  static const QColor groove(12, 22, 38), outline(70, 90, 120), done(245, 196, 0);
  constexpr qreal kRadius = 2;
  QPainter painter(this);
  const QRectF all = QRectF(rect());
  // The groove inside the outline; the outline, smoothed, goes round it.
  painter.fillRect(all.adjusted(1, 1, -1, -1), groove);
  painter.setRenderHint(QPainter::Antialiasing);
  drawRoundedOutline(painter, all, kRadius, outline);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int span = maximum() - minimum();
  const QRect inside = rect().adjusted(1, 1, -1, -1);
  if (span > 0 && value() > minimum()) {
    const int width = static_cast<int>(static_cast<qint64>(inside.width()) * (value() - minimum()) / span);
    painter.fillRect(QRect(inside.left(), inside.top(), width, inside.height()), done);
  }
}

void RaisedEdge::paintEvent(QPaintEvent*) {
  static const QColor light(255, 255, 255), shadow(105, 105, 105);
  constexpr qreal w = 2;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const qreal r = width(), b = height();
  // Bottom, right, left, top, each side over the one before. Sides of one colour meet square; the
  // light and the shadow meet on the diagonals.
  painter.setBrush(shadow);
  painter.drawConvexPolygon(QPolygonF({QPointF(w, b - w), QPointF(0, b), QPointF(r, b), QPointF(r, b - w)}));
  painter.drawConvexPolygon(QPolygonF({QPointF(r - w, w), QPointF(r - w, b), QPointF(r, b), QPointF(r, 0)}));
  painter.setBrush(light);
  painter.drawConvexPolygon(QPolygonF({QPointF(0, 0), QPointF(0, b), QPointF(w, b - w), QPointF(w, 0)}));
  painter.drawConvexPolygon(QPolygonF({QPointF(0, 0), QPointF(0, w), QPointF(r - w, w), QPointF(r, 0)}));
}

}  // namespace quiz::ui
