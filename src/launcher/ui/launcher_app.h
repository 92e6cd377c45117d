#pragma once
// The launcher program's work after the common start: the window on the launcher folder (the
// current directory), the programs it starts, and in a replay the actions that work it.
#include "common/ui/app_runner.h"

namespace quiz::ui {

void runLauncher(AppContext& context);

}  // namespace quiz::ui
