#pragma once
// The script's appearance keys applied to a window of the sitting. Controls are found by their
// object names: the title label (`lblTitle`, or `lblTestName` where the window names it so), the
// title bar `lblTitleBar`, the background label (`lblBG`, `lblBack`), the window's text areas,
// and the controls of the main window's, the feedback window's, the help window's, the
// marked-questions window's and the score window's own keys.
#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "script/appearance_keys.h"
#include "common/ui/qt_colour.h"

class QWidget;

namespace quiz::ui {

// Applies the settings of one window (its prefix: "test", "msgbox", "correct", ...) in their order.
// The message boxes take `msgbox.titlebar.caption` as their default title instead (it never
// replaces a title that the caller gave).
void applyAppearanceSettings(QWidget* window, const std::string& prefix,
                             const std::vector<script::AppearanceSetting>& settings);

// A style property ("color", "background", "border") of one widget, kept beside (and above) what
// the window's own style sheets say; setting it again replaces the earlier value.
void setOwnStyle(QWidget* widget, const QString& property, const QString& value);
// The widget property where setOwnStyle keeps those values (a window that puts its looks back
// puts this back with the style sheet).
inline constexpr const char* kOwnStyleProperty = "appearanceStyle";

}  // namespace quiz::ui
