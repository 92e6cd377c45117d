#pragma once
// The flash program: the start routine's flash variant, the preparation (no script, the header's
// rules), then the flashcard window until it is closed.
#include "common/ui/app_runner.h"

namespace quiz::ui {

void runFlash(AppContext& context);

}  // namespace quiz::ui
