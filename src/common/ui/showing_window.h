#pragma once
// The window of one showing of a window that the program keeps for its whole run.
//
// A kept window is made once, when first needed, and hidden between showings; each showing sets
// up afresh only what belongs to it (DialogFrame::startShowing, and the window's own filling by
// the caller). A window's own block (or a prompt raised from inside it) may ask for another
// window of the same kind while the kept one is showing: that nested showing gets a window made
// for it alone, so the open one is never reused under the student's hands.
#include <QWidget>
#include <memory>
#include <utility>

#include "common/ui/window_stack.h"

namespace quiz::ui {

// The kept window in SLOT, made (hidden, belonging to no window) at the first call.
template <class Window>
Window& madeOnce(std::unique_ptr<Window>& slot) {
  if (!slot) slot = std::make_unique<Window>();
  return *slot;
}

// Whether a showing of a kept window is under way.
bool keptWindowShowing(const QWidget* window);
void setKeptWindowShowing(const QWidget* window, bool on);

template <class Window>
class ShowingWindow {
 public:
  // KEPT: the program's kept window of this kind, null when it keeps none. OWNER: the window this
  // showing stands over (the dialog stack decides in the end, window_stack.h). ARGS go to the
  // constructor of a window made for this showing alone, before its owner.
  template <class... Args>
  ShowingWindow(Window* kept, QWidget* owner, Args&&... args) {
    if (kept && !keptWindowShowing(kept)) {
      kept_ = true;
      window_ = kept;
      setKeptWindowShowing(window_, true);
      setRequestedOwner(window_, owner);
      window_->startShowing();
    } else {
      own_ = std::make_unique<Window>(std::forward<Args>(args)..., owner);
      window_ = own_.get();
    }
  }
  ~ShowingWindow() {
    if (!kept_) return;
    window_->endShowing();
    setKeptWindowShowing(window_, false);
    setRequestedOwner(window_, nullptr);
  }
  ShowingWindow(const ShowingWindow&) = delete;
  ShowingWindow& operator=(const ShowingWindow&) = delete;

  Window& operator*() const { return *window_; }
  Window* operator->() const { return window_; }
  // Whether this showing has the kept window (not one of its own).
  bool kept() const { return kept_; }

 private:
  bool kept_ = false;
  Window* window_ = nullptr;
  std::unique_ptr<Window> own_;
};

}  // namespace quiz::ui
