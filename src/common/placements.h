#pragma once
// Script-placed window positions: four tables of 16-bit twip values indexed by window slot.
// 0 means "not set"; a window whose slot holds nothing centres itself.
#include <array>
#include <cstdint>

namespace quiz {

struct WindowPlacement {
  int16_t top = 0, left = 0, width = 0, height = 0;
};

class WindowPlacements {
 public:
  static constexpr int kSlots = 16;  // slots 1..15 are used
  WindowPlacement& slot(int n) { return slots_[static_cast<size_t>(n >= 0 && n < kSlots ? n : 0)]; }
  const WindowPlacement& slot(int n) const { return slots_[static_cast<size_t>(n >= 0 && n < kSlots ? n : 0)]; }
  void resetFirstNine() {
    for (int n = 1; n <= 9; ++n) slots_[static_cast<size_t>(n)] = {};
  }

 private:
  std::array<WindowPlacement, kSlots> slots_{};
};

}  // namespace quiz
