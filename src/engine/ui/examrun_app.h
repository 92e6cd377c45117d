#pragma once
#include "ui/app_runner.h"

namespace quiz::ui {

// examrun's work: start-up, the test's header, the sitting.
void runExamrun(AppContext& context);

}  // namespace quiz::ui
