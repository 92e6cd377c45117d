#include "examrun/size_grip.h"

namespace quiz {

GripResize gripResize(int pointerX, int pointerY, const GripGeometry& grip) {
  // The pointer's offset, the grip itself and the 15-twip border make the window's new edge.
  const long long width = static_cast<long long>(pointerX) + 15 + grip.width + grip.left;
  const long long height = static_cast<long long>(pointerY) + 15 + grip.height + grip.top;
  GripResize r;
  if (width > kGripMinWidth && width < kGripMaxWidth) r.width = static_cast<int>(width);
  if (height > kGripMinHeight && height < kGripMaxHeight) r.height = static_cast<int>(height);
  return r;
}

}  // namespace quiz
