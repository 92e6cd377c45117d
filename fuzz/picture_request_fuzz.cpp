// Any text as a hot-spot and as a drag-and-drop request, then every object let go at places taken
// from the same bytes: no crash, at most eight objects, and every resting place at least one grid
// step in from the top and left edges when the picture has room for that.
#include <cstddef>
#include <cstdint>
#include <string>

#include "examrun/picture_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiz::picture;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const HotSpotRequest hot = parseHotSpotRequest(input);
  HotSpotEntry spot(hot.target);
  spot.release({static_cast<int>(size) * 97, static_cast<int>(size) * -31});

  const DragRequest request = parseDragRequest(input);
  if (request.objects.size() > kDragObjects || request.gridPixels < 1) __builtin_trap();
  const int width = static_cast<int>(size % 4096) * 15;
  const int height = static_cast<int>(size % 3000) * 15;
  DragEntry entry(request, width, height);
  const int g = entry.grid();
  for (size_t k = 0; k < entry.count(); ++k) {
    const size_t at = (k * 7) % (size + 1);
    const int x = at < size ? static_cast<int8_t>(data[at]) * 1000003 : -1;
    const int y = at + 1 < size ? static_cast<int8_t>(data[at + 1]) * 999983 : 1 << 30;
    const TwipPoint p = entry.release(k, {x, y});
    // On a picture with room for one grid line, nothing rests nearer than a step to the edges.
    if ((width - 60 >= g && p.left < g) || (height - 60 >= g && p.top < g)) __builtin_trap();
    entry.step(k, 1, -1);
  }
  (void)entry.result();
  return 0;
}
