/*
 * Keeps the dialog state shared by the whole process in function-local statics: the settings, the
 * appearance hook and a generation counter. Windows compare the counter with the value they last
 * saw to decide whether to apply appearance keys again.
 */
#include "common/ui/dialog_settings.h"

#include "common/vbtext.h"

namespace quiz::ui {

namespace {
AppearanceHook& appearanceHook() {
  static AppearanceHook hook;
  return hook;
}

int& generation() {
  static int count = 0;
  return count;
}
}  // namespace

DialogSettings& dialogSettings() {
  static DialogSettings settings;
  return settings;
}

std::string fallbackWindowTitle(const char* purpose) {
  const DialogSettings& settings = dialogSettings();
  if (settings.testTitle) {
    // The order is the trimmed test title, then the purpose, then "Practice Test".
    std::string title = vb::trim(settings.testTitle());
    if (!title.empty()) return title;
  }
  if (purpose && *purpose) return purpose;
  return "Practice Test";
}

void setAppearanceHook(AppearanceHook hook) {
  appearanceHook() = std::move(hook);
  // Replacing the hook raises the generation, so every window applies the new keys at its next
  // load.
  appearanceChanged();
}

int appearanceGeneration() { return generation(); }
void appearanceChanged() { ++generation(); }

void applyWindowAppearance(QWidget* window, const std::string& prefix) {
  if (appearanceHook()) appearanceHook()(window, prefix);
}

}  // namespace quiz::ui
