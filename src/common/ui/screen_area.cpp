/*
 * Keeps windows on the available screen area. availableArea picks the window's screen.
 * placeOnScreen fits a twip geometry with keptWithin before converting it to pixels.
 * keepFrameOnScreen corrects a shown window by its outer frame.
 */
#include "common/ui/screen_area.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "common/units.h"

namespace quiz::ui {

QRect availableArea(const QWidget* window) {
  const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  // With no screen at all, the area falls back to 1024 x 768 at the origin.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

ScreenSize screenSizeOf(const QWidget* window) {
  const QRect area = availableArea(window);
  ScreenSize s;
  s.widthTwips = units::pixelsToTwips(area.width());
  s.heightTwips = units::pixelsToTwips(area.height());
  return s;
}

void placeOnScreen(QWidget* window, const TwipRect& twips) {
  using units::pixelsToTwips;
  using units::twipsToPixels;
  const QRect a = availableArea(window);
  const TwipRect area{pixelsToTwips(a.left()), pixelsToTwips(a.top()), pixelsToTwips(a.width()), pixelsToTwips(a.height())};
  const TwipRect r = keptWithin(twips, area);
  window->resize(twipsToPixels(r.width), twipsToPixels(r.height));
  window->move(twipsToPixels(r.left), twipsToPixels(r.top));
}

void keepFrameOnScreen(QWidget* window) {
  const QRect area = availableArea(window);
  const QRect frame = window->frameGeometry();
  if (area.contains(frame)) return;
  // The margins are the frame's size beyond the client area: a 30-pixel title bar gives 0 x 30, so
  // the client may be at most the area's height less 30.
  const QSize margins = frame.size() - window->size();
  const QSize fitted = window->size().boundedTo(area.size() - margins);
  // Equal minimum and maximum sizes mark a fixed-size window, which resize could not shrink below
  // its minimum.
  if (window->minimumSize() == window->maximumSize())
    window->setFixedSize(fitted);
  else
    window->resize(fitted);
  const QSize outer = fitted + margins;
  // move() places the frame's corner.
  window->move(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
               std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
}

}  // namespace quiz::ui
