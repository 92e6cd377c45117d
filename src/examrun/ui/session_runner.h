#pragma once
// Opens the main test window on the prepared sitting and runs it until the program ends. With a
// replay driver the actions of its file drive the window and every window over it.
#include "common/host.h"
#include "common/test_data.h"
#include "common/ui/replay_driver.h"

namespace quiz::ui {

class frmMain;
class SessionScriptHooks;

// Never returns: the sitting ends by ending the program. The test's script joins the window
// through hooks (none: the window runs no script).
[[noreturn]] void runSession(TestData& data, Prompts& prompts, Platform& platform,
                             SessionScriptHooks* hooks = nullptr, ReplayDriver* replay = nullptr);

// The window of the running sitting (null before it opens).
frmMain* sessionWindow();

}  // namespace quiz::ui
