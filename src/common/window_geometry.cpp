#include "common/window_geometry.h"

namespace quiz {

TwipRect centredOnScreen(TwipRect window, ScreenSize screen) {
  window.left = (screen.widthTwips - window.width) / 2;
  window.top = (screen.heightTwips - window.height) / 2;
  return window;
}

TwipRect placedBySlot(TwipRect window, const WindowPlacement& slot, ScreenSize screen, SlotPositionRule rule) {
  if (slot.width != 0) window.width = slot.width;
  if (slot.height != 0) window.height = slot.height;
  const bool positioned = rule == SlotPositionRule::SumNotZero ? slot.top + slot.left != 0
                                                               : (slot.top != 0 || slot.left != 0);
  if (!positioned) return centredOnScreen(window, screen);
  window.left = slot.left;
  window.top = slot.top;
  return window;
}

}  // namespace quiz
