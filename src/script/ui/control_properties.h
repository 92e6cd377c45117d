#pragma once
// Properties of windows and controls under the names scripts use (compared without regard to
// case): Caption, Text, Visible, Enabled, Left/Top/Width/Height (twips), BackColor/ForeColor
// (colour numbers), FontName/FontSize/FontBold/FontItalic/FontUnderline/FontStrikethru,
// ToolTipText, Tag, Value, Min/Max/SmallChange/LargeChange, Interval, ListIndex/ListCount, Locked,
// Name and Index. A property a control declares itself (e.g. HTMLLabel's DocumentHTML) comes
// first; any other Qt property of the control is reachable by its own name last.
#include <optional>
#include <string>

#include "script/property_target.h"

class QObject;

namespace quiz::ui {

std::optional<script::PropertyError> setControlProperty(QObject& object, const std::string& name,
                                                        const std::string& value);
std::optional<script::PropertyError> getControlProperty(QObject& object, const std::string& name,
                                                        std::string& value);

}  // namespace quiz::ui
