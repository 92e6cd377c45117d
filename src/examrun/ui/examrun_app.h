#pragma once
#include "delivery/ui/frm_login.h"
#include "common/ui/app_runner.h"

namespace quiz::ui {

// examrun's work: start-up, the preparation, the sitting.
void runExamrun(AppContext& context);

// The student logged in for an administered sitting (empty otherwise).
const LoggedInStudent& loggedInStudent();

}  // namespace quiz::ui
