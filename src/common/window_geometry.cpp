/*
 * Computes window rectangles in twips. It can centre a rectangle on the screen, apply a stored
 * placement slot's size and position, or pull a rectangle inside an area. Each function takes the
 * window by value and returns the adjusted copy, so the caller's rectangle is never changed.
 */
#include "common/window_geometry.h"

#include <algorithm>

namespace quiz {

TwipRect centredOnScreen(TwipRect window, ScreenSize screen) {
  // Integer division drops an odd half twip: on a 15360-wide screen a 4001-wide window gets left
  // (15360 - 4001) / 2 = 5679.
  window.left = (screen.widthTwips - window.width) / 2;
  window.top = (screen.heightTwips - window.height) / 2;
  return window;
}

TwipRect placedBySlot(TwipRect window, const WindowPlacement& slot, ScreenSize screen, SlotPositionRule rule) {
  if (slot.width != 0) window.width = slot.width;
  if (slot.height != 0) window.height = slot.height;
  // The rules differ only when top and left cancel out. A slot at left 300, top -300 sums to 0, so
  // SumNotZero centres the window while EitherNotZero keeps the slot's place.
  const bool positioned = rule == SlotPositionRule::SumNotZero ? slot.top + slot.left != 0
                                                               : (slot.top != 0 || slot.left != 0);
  if (!positioned) return centredOnScreen(window, screen);
  window.left = slot.left;
  window.top = slot.top;
  return window;
}

TwipRect keptWithin(TwipRect window, const TwipRect& area) {
  if (area.width <= 0 || area.height <= 0) return window;
  window.width = std::min(window.width, area.width);
  window.height = std::min(window.height, area.height);
  // Width was shrunk to the area first, so the upper bound is never below area.left and std::clamp
  // always gets a valid range.
  window.left = std::clamp(window.left, area.left, area.left + area.width - window.width);
  window.top = std::clamp(window.top, area.top, area.top + area.height - window.height);
  return window;
}

}  // namespace quiz
