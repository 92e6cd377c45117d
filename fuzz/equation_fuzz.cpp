// Any bytes as equation markup, drawn on a recording surface; also the wrapped text block.
#include <cstddef>
#include <cstdint>
#include <string>

#include "textview/equation.h"
#include "support/recording_surface.h"
#include "textview/wrapped_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiz::textview;
  const std::string input(reinterpret_cast<const char*>(data), size);
  RecordingSurface surface(10000, 10000, 20);
  surface.setFont(FontSpec{"Arial", size > 0 ? static_cast<double>(data[0] % 40) : 10});
  drawEquation(surface, input, 400, 500);
  if (surface.currentX < 400) __builtin_trap();  // nothing goes left of the left edge

  RecordingSurface page(10000, 10000, 20);
  const int margin = size > 1 ? static_cast<int>(data[1]) * 40 : 0;
  putWrappedText(page, input, WrappedTextStyle{margin, margin, "", 0, false});
  return 0;
}
