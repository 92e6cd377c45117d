#pragma once
// Window positions in twips: centring on the screen and the script's placement slots.
#include "common/host.h"
#include "common/placements.h"

namespace quiz {

struct TwipRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TwipRect&) const = default;
};

// The window moved to the centre of the screen: each half a whole number of twips.
TwipRect centredOnScreen(TwipRect window, ScreenSize screen);

// How a window reads its placement slot to decide whether to take the slot's position.
enum class SlotPositionRule {
  SumNotZero,     // top + left is not 0 (prompt windows and most others)
  EitherNotZero,  // top or left is not 0 (question count window)
};

// The window's geometry from its slot: a stored width or height replaces the window's own; the
// stored position is taken when the rule says so, otherwise the window is centred on the screen.
TwipRect placedBySlot(TwipRect window, const WindowPlacement& slot, ScreenSize screen,
                      SlotPositionRule rule = SlotPositionRule::SumNotZero);

// A window's start geometry kept on an area of the screen (the area free of panels): no larger
// than the area, and moved the least distance that brings it wholly inside. An empty area leaves
// the window as it is.
TwipRect keptWithin(TwipRect window, const TwipRect& area);

}  // namespace quiz
