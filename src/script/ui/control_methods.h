#pragma once
// Methods of windows and controls called by name from a script (compared without regard to case),
// with up to six text arguments converted to the method's parameter kinds. A public method a
// window or control of the program declares itself (frmMain's PopulateDropDown, doEndRoutine, ...;
// HTMLLabel's Refresh) comes first; then the common methods SetFocus, Refresh, Show, Hide, Clear,
// AddItem item[, index], RemoveItem index, Move left[, top[, width[, height]]] (twips) and
// ZOrder [0|1]; then Qt's own public slots of the control.
#include <optional>
#include <string>
#include <vector>

#include "script/property_target.h"

class QObject;

namespace quiz::ui {

std::optional<script::PropertyError> callControlMethod(QObject& object, const std::string& name,
                                                       const std::vector<std::string>& arguments);

}  // namespace quiz::ui
