/*
 * Tracks which kept windows are showing in one process-wide list; setting a window removes it
 * first, so it appears at most once.
 */
#include "common/ui/showing_window.h"

#include <algorithm>
#include <vector>

namespace quiz::ui {

namespace {
std::vector<const QWidget*>& showingNow() {
  static std::vector<const QWidget*> windows;
  return windows;
}
}  // namespace

bool keptWindowShowing(const QWidget* window) {
  return std::find(showingNow().begin(), showingNow().end(), window) != showingNow().end();
}

void setKeptWindowShowing(const QWidget* window, bool on) {
  std::erase(showingNow(), window);
  if (on) showingNow().push_back(window);
}

}  // namespace quiz::ui
