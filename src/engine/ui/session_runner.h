#pragma once
// Opens the main test window on the prepared sitting and runs it until the program ends. In the
// replay mode the actions of the action file drive the window.
#include "common/host.h"
#include "common/test_data.h"

namespace quiz::ui {

class frmMain;

// Never returns: the sitting ends by ending the program.
[[noreturn]] void runSession(TestData& data, Prompts& prompts, Platform& platform);

// The window of the running sitting (null before it opens).
frmMain* sessionWindow();

}  // namespace quiz::ui
