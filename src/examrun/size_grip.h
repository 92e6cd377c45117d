#pragma once
// The main test window's size grip: the size a drag of the grip asks for, in twips. A side is
// only changed while the asked size lies strictly inside the window's limits, so a drag beyond a
// limit leaves that side where it was.
#include <optional>

namespace quiz {

inline constexpr int kGripMinWidth = 3750;
inline constexpr int kGripMaxWidth = 15375;
inline constexpr int kGripMinHeight = 3750;
inline constexpr int kGripMaxHeight = 11535;

// Where the grip stands in the window (twips).
struct GripGeometry {
  int left = 0, top = 0, width = 0, height = 0;
};

// The new width and height; nullopt for a side that stays as it is.
struct GripResize {
  std::optional<int> width, height;
};

// pointerX and pointerY are the pointer's position relative to the grip's top-left corner.
GripResize gripResize(int pointerX, int pointerY, const GripGeometry& grip);

}  // namespace quiz
