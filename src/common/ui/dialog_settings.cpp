#include "common/ui/dialog_settings.h"

namespace quiz::ui {

namespace {
AppearanceHook& appearanceHook() {
  static AppearanceHook hook;
  return hook;
}
}  // namespace

DialogSettings& dialogSettings() {
  static DialogSettings settings;
  return settings;
}

void setAppearanceHook(AppearanceHook hook) { appearanceHook() = std::move(hook); }

void applyWindowAppearance(QWidget* window, const std::string& prefix) {
  if (appearanceHook()) appearanceHook()(window, prefix);
}

}  // namespace quiz::ui
