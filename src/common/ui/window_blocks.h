#pragma once
// The program's one hook for window blocks of the test's script. Windows call runWindowBlock at
// their load, resize, timer and other moments; nothing runs until a script engine is installed.
#include <functional>
#include <string>

#include "common/host.h"

namespace quiz::ui {

// layoutSuppressed tells whether the resize block that ran last said "defaultresponse off".
void setWindowBlocks(WindowBlocks* blocks, std::function<bool()> layoutSuppressed = {});
void runWindowBlock(const std::string& windowKey, const std::string& event);
// Runs the window's resize block; false when it said "defaultresponse off", so the window keeps
// its layout as it is.
bool runResizeBlock(const std::string& windowKey);

}  // namespace quiz::ui
