/*
 * Paints every icon with QPainter onto transparent pixmaps at a device pixel ratio of 2, so all
 * coordinates are logical pixels: 16 by 16 for card states and 24 by 24 for the toolbar. tick and
 * cross are shared by both kinds and are placed relative to a rectangle, so they scale with it.
 * State icons are drawn once and cached in a static array indexed by the state's value. Toolbar
 * icons are drawn again on each call.
 */
#include "flash/ui/flash_icons.h"
#include "common/ui/qt_colour.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace quiz::ui {

namespace {

constexpr qreal kRatio = 2.0;

// A blank pixmap of size x size logical pixels at the ratio above, with a painter over it.
QPixmap canvas(int size) {
  // The backing store is twice the logical size, so a 16-pixel icon has 32 by 32 pixels; the ratio
  // set next makes painters and views treat it as 16 by 16.
  QPixmap p(static_cast<int>(size * kRatio), static_cast<int>(size * kRatio));
  p.setDevicePixelRatio(kRatio);
  // The fill makes the pixmap transparent, so only the painted shape shows; a new QPixmap's
  // contents are otherwise undefined.
  p.fill(Qt::transparent);
  return p;
}

void tick(QPainter& g, QRectF r, const QColor& colour, qreal width) {
  QPainterPath path;
  // The tick's three points are fractions of the rectangle. In the 13-wide state circle at 1.5,
  // the first point is at x 1.5 + 0.18 × 13 = 3.84.
  path.moveTo(r.left() + r.width() * 0.18, r.top() + r.height() * 0.52);
  path.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.76);
  path.lineTo(r.left() + r.width() * 0.84, r.top() + r.height() * 0.26);
  g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  g.setBrush(Qt::NoBrush);
  g.drawPath(path);
}

void cross(QPainter& g, QRectF r, const QColor& colour, qreal width) {
  g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  // Each end of the cross is inset by 26 percent of the width, about 3.4 in the 13-wide state
  // circle.
  const qreal m = r.width() * 0.26;
  g.drawLine(QPointF(r.left() + m, r.top() + m), QPointF(r.right() - m, r.bottom() - m));
  g.drawLine(QPointF(r.right() - m, r.top() + m), QPointF(r.left() + m, r.bottom() - m));
}

QIcon drawStateIcon(flash::CardState state) {
  QPixmap p = canvas(16);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor colour = toQColor(flash::stateColour(state));
  // The 13-by-13 circle that the Correct and Incorrect icons fill, inset 1.5 from the 16-pixel
  // edge.
  const QRectF r(1.5, 1.5, 13, 13);
  switch (state) {
    case flash::CardState::Incomplete:
      // An empty card.
      g.setPen(QPen(colour, 1.2));
      g.setBrush(Qt::white);
      g.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 1.5, 1.5);
      break;
    case flash::CardState::Viewed:
      // An eye.
      g.setPen(QPen(colour, 1.3));
      g.setBrush(Qt::white);
      g.drawEllipse(QRectF(1.5, 4.5, 13, 7));
      g.setBrush(colour);
      g.drawEllipse(QRectF(5.5, 5.5, 5, 5));
      break;
    case flash::CardState::Correct:
      g.setPen(Qt::NoPen);
      g.setBrush(colour);
      g.drawEllipse(r);
      tick(g, r, Qt::white, 2.0);
      break;
    case flash::CardState::Incorrect:
      g.setPen(Qt::NoPen);
      g.setBrush(colour);
      g.drawEllipse(r);
      cross(g, r, Qt::white, 2.0);
      break;
  }
  return QIcon(p);
}

QIcon drawToolIcon(ToolIcon icon) {
  QPixmap p = canvas(24);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r(2, 2, 20, 20);
  const QColor ink(45, 70, 120);
  switch (icon) {
    case ToolIcon::Back:
    case ToolIcon::Next: {
      const bool next = icon == ToolIcon::Next;
      QPainterPath path;
      // Next and Back share one arrow outline, mirrored across the 24-pixel square. Next has its
      // tip at x 21, the head's base at 11 and the tail at 3; Back has its tip at 3, the base at
      // 13 and the tail at 21.
      const qreal tip = next ? 21 : 3, base = next ? 11 : 13, tail = next ? 3 : 21;
      path.moveTo(tip, 12);
      path.lineTo(base, 3);
      path.lineTo(base, 8);
      path.lineTo(tail, 8);
      path.lineTo(tail, 16);
      path.lineTo(base, 16);
      path.lineTo(base, 21);
      path.closeSubpath();
      g.setPen(QPen(ink.darker(120), 1));
      g.setBrush(QColor(70, 120, 200));
      g.drawPath(path);
      break;
    }
    case ToolIcon::Correct:
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(0, 128, 0));
      g.drawEllipse(r);
      tick(g, r, Qt::white, 3.0);
      break;
    case ToolIcon::Incorrect:
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(210, 0, 0));
      g.drawEllipse(r);
      cross(g, r, Qt::white, 3.0);
      break;
    case ToolIcon::Grade: {
      // A bar chart.
      g.setPen(QPen(ink, 1.5));
      g.drawLine(QPointF(3, 21), QPointF(21, 21));
      const std::array<QColor, 3> colours{QColor(240, 0, 0), QColor(230, 170, 0), QColor(0, 150, 0)};
      const std::array<qreal, 3> heights{7, 12, 17};
      for (size_t i = 0; i < 3; ++i) {
        g.setPen(Qt::NoPen);
        g.setBrush(colours[i]);
        // The bars are 4 wide and start 5.5 apart from x 5. Each stands on y 20, so the bar of
        // height 17 reaches y 3.
        g.drawRect(QRectF(5 + i * 5.5, 20 - heights[i], 4, heights[i]));
      }
      break;
    }
    case ToolIcon::Print:
      g.setPen(QPen(ink, 1.3));
      g.setBrush(Qt::white);
      g.drawRect(QRectF(7, 3, 10, 7));
      g.setBrush(QColor(200, 205, 215));
      // The printer body is drawn after the upper sheet and before the lower one, so it covers the
      // upper sheet's bottom edge and the lower sheet covers its front.
      g.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
      g.setBrush(Qt::white);
      g.drawRect(QRectF(7, 14, 10, 7));
      break;
  }
  return QIcon(p);
}

}  // namespace

QIcon stateIcon(flash::CardState state) {
  // Built once, on the first call, in state order; the array's order must match CardState's values
  // for the cast below to pick the right icon.
  static const std::array<QIcon, 4> icons{drawStateIcon(flash::CardState::Incomplete),
                                          drawStateIcon(flash::CardState::Viewed),
                                          drawStateIcon(flash::CardState::Correct),
                                          drawStateIcon(flash::CardState::Incorrect)};
  return icons[static_cast<size_t>(state)];
}

// No cache here: each call draws the icon again.
QIcon toolIcon(ToolIcon icon) { return drawToolIcon(icon); }

}  // namespace quiz::ui
