#pragma once
// What the prompt windows take from the sitting: the folder of their sound cue, the script's
// placement slots, the default dialog title, and the hook through which the script's appearance
// keys restyle a window. All are empty until the preparation sets them.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "common/host.h"
#include "common/placements.h"
#include "common/ui/modal_runner.h"

namespace quiz::ui {

struct DialogSettings {
  Platform* platform = nullptr;
  std::string soundFolder;                     // where msg.wav is looked for ("" = no sound)
  WindowPlacements* placements = nullptr;     // the slots the script's .move statements fill
  std::function<std::string()> defaultTitle;   // the expanded msgbox.titlebar.caption, "" when not set
  std::function<std::string()> testTitle;      // the test's title once its header is read
  QPointer<QWidget> owner;                     // the window the prompts open over (the backdrop)
  // The sitting's three-dimensional look, which the windows over the main window follow, and the
  // kept main-window colour they then take for their background (invalid: their own).
  bool threeD = false;
  QColor mainBackColor;
  // The program's runner: whether timers run by themselves or by the actions' clock.
  ModalRunner* runner = &liveRunner();
};

// The program's one set of dialog settings.
DialogSettings& dialogSettings();

// The title of a window that has none of its own: the test's title, else PURPOSE, else the
// program's kind ("Practice Test"), never empty.
std::string fallbackWindowTitle(const char* purpose = nullptr);

// Appearance keys of the script for a window and its prefix ("msgbox", "selectq", ...). The script
// engine installs the hook; until then windows keep their built-in look.
using AppearanceHook = std::function<void(QWidget* window, const std::string& prefix)>;
void setAppearanceHook(AppearanceHook hook);
void applyWindowAppearance(QWidget* window, const std::string& prefix);
// Counts the changes of what the hook applies (a hook installed, the script's keys read): a window
// kept for the program's life that took the keys before (a message shown before the script was
// read) takes them again at its next showing.
int appearanceGeneration();
void appearanceChanged();

}  // namespace quiz::ui
