#pragma once
// The one colour type: red, green and blue, each 0 to 255, as every window, surface and script
// setting uses them. The test header stores its colours as 16-bit numbers (HeaderColour in
// common/test_records.h) and turns them into an Rgb in one place; common/ui/qt_colour.h is the
// one bridge to QColor.
#include <algorithm>
#include <cstdint>

namespace quiz {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A component outside 0 to 255 taken to the nearer end.
constexpr std::uint8_t clampedComponent(long long v) { return static_cast<std::uint8_t>(std::clamp(v, 0LL, 255LL)); }

namespace colours {
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb blue{0, 0, 255};
// The system's button-face and button-shadow colours (the usual desktop scheme).
inline constexpr Rgb buttonFace{240, 240, 240};
inline constexpr Rgb buttonShadow{160, 160, 160};
}  // namespace colours

}  // namespace quiz
