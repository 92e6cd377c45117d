/*
 * Holds one installed WindowBlocks and its suppression test in file-level state; the run functions
 * forward to it and do nothing while none is installed.
 */
#include "common/ui/window_blocks.h"

namespace quiz::ui {

namespace {
WindowBlocks* installed = nullptr;
std::function<bool()> suppressed;
}  // namespace

void setWindowBlocks(WindowBlocks* blocks, std::function<bool()> layoutSuppressed) {
  installed = blocks;
  suppressed = blocks ? std::move(layoutSuppressed) : nullptr;
}

void runWindowBlock(const std::string& windowKey, const std::string& event) {
  if (installed) installed->run(windowKey, event);
}

bool runResizeBlock(const std::string& windowKey) {
  if (!installed) return true;
  installed->run(windowKey, "resize");
  // With no suppression test given, the layout always goes ahead.
  return !(suppressed && suppressed());
}

}  // namespace quiz::ui
