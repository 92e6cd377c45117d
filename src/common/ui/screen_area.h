#pragma once
// The screen as the windows' placement rules see it, and start geometry kept on it.
//
// Sizes are in Qt's device-independent pixels, so at a scale factor of 2 a 1280 x 1024 screen is
// 640 x 512 here: a window laid out for a larger screen is fitted, never started larger than the
// screen or partly outside it.
#include <QRect>

#include "common/host.h"
#include "common/window_geometry.h"

class QWidget;

namespace quiz::ui {

// The area free of panels of the screen the window is on (the primary screen before it is shown).
QRect availableArea(const QWidget* window);
// Its size in twips, for centring.
ScreenSize screenSizeOf(const QWidget* window);

// Gives a window its start geometry (twips), kept wholly on the available area.
void placeOnScreen(QWidget* window, const TwipRect& twips);

// Once the window manager has framed a shown window: shrinks and moves it so that its frame lies
// on the available area too (a window as large as the area would lose its bottom edge under the
// title bar). A fixed-size window stays fixed at its new size.
void keepFrameOnScreen(QWidget* window);

}  // namespace quiz::ui
