#include "common/ui/window_blocks.h"

namespace quiz::ui {

namespace {
WindowBlocks* installed = nullptr;
}

void setWindowBlocks(WindowBlocks* blocks) { installed = blocks; }

void runWindowBlock(const std::string& windowKey, const std::string& event) {
  if (installed) installed->run(windowKey, event);
}

}  // namespace quiz::ui
