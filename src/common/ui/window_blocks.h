#pragma once
// The program's one hook for window blocks of the test's script. Windows call runWindowBlock at
// their load, resize, timer and other moments; nothing runs until a script engine is installed.
#include <string>

#include "common/host.h"

namespace quiz::ui {

void setWindowBlocks(WindowBlocks* blocks);
void runWindowBlock(const std::string& windowKey, const std::string& event);

}  // namespace quiz::ui
