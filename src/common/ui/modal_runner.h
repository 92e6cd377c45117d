#pragma once
// How the windows that wait for the student are run. A program picks one runner at start: the
// live runner (each window's own modal loop, timers and sounds for real) or the replay driver
// (the next action of its file answers the window, the transcript records what was shown, and
// actions move the clock). Windows are handed the runner where they are made and never ask which
// one it is: they say how actions would work them, and the runner decides whether that happens.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/replay_actions.h"

class QDialog;

namespace quiz::ui {

// Where a window worked by actions takes them from.
class ActionSource {
 public:
  virtual ~ActionSource() = default;
  // The next action, which must be one of VERBS; otherwise the run fails, naming what was
  // WAITING for an answer.
  virtual replay::Action expect(std::initializer_list<std::string_view> verbs, const std::string& waiting) = 0;
  // The next action when it is one of VERBS.
  virtual std::optional<replay::Action> takeIf(std::initializer_list<std::string_view> verbs) = 0;
  // The run cannot go on: a clear message, the test folder put back, a non-zero exit.
  [[noreturn]] virtual void fail(const std::string& message) = 0;
  // A line of the transcript.
  virtual void record(std::string_view event, std::initializer_list<std::string_view> fields) = 0;
};

class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  using Answer = std::function<void(ActionSource&)>;

  // A window that waits for an answer. Live: its modal loop until it closes. Worked by actions:
  // "window NAME" is recorded (unless NAME is empty), the window opens offscreen and ANSWER works
  // it at once, as the student's clicks would.
  virtual void run(QDialog& window, const std::string& name, const Answer& answer) = 0;
  // A window that only shows something. Live: modal until the student closes it. Worked by
  // actions: recorded, shown and closed at once.
  virtual void show(QDialog& window, const std::string& name) = 0;
  // A window already in its modal loop: LIVE lets the student work it, ANSWER works it by actions.
  virtual void work(const std::function<void()>& live, const Answer& answer) = 0;
  // A line of the transcript; a live run keeps none.
  virtual void record(std::string_view event, std::initializer_list<std::string_view> fields) = 0;
  // Whether clocks, timers and sounds run by themselves; when actions drive a run, its "wait"
  // actions move the clock and nothing is heard.
  virtual bool realTime() const = 0;
};

// The runner of a program that a student works.
ModalRunner& liveRunner();

}  // namespace quiz::ui
