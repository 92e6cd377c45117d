#pragma once
// Twips and pixels. Window geometry, script positions and the printer page are in twips (1/1440
// inch); widgets are placed in pixels, 15 twips to a pixel.
//
// The pixels here are Qt's widget coordinates, which are device-independent: Qt has already scaled
// them by the screen's device pixel ratio. So 15 twips per (logical) pixel is right at every ratio,
// and nothing may multiply by devicePixelRatio() again, which would scale twice.
//
// Every conversion names its rounding; callers keep the one their value has always had.
#include "common/vbtext.h"

namespace quiz::units {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerInch = 1440;

// Pixels to twips, exact.
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
constexpr double pixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

// Fractional pixels to whole twips, truncated toward zero.
constexpr int pixelsToTwipsTruncated(double pixels) { return static_cast<int>(pixels * kTwipsPerPixel); }
// Fractional pixels to whole twips, rounded down (the script's Int).
inline double pixelsToTwipsFloor(double pixels) { return vb::intPart(pixels * kTwipsPerPixel); }
// Fractional pixels to whole twips, halves to the even neighbour.
inline double pixelsToTwipsHalfEven(double pixels) { return vb::roundHalfEven(pixels * kTwipsPerPixel); }

// Twips to whole pixels, truncated toward zero (integer division): 29 -> 1, -29 -> -1.
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int twipsToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel); }
// Twips to whole pixels, halves to the even neighbour: 37.5 twips (2.5 pixels) -> 2, 52.5 -> 4.
inline double twipsToPixelsHalfEven(double twips) { return vb::roundHalfEven(twips / kTwipsPerPixel); }

}  // namespace quiz::units
