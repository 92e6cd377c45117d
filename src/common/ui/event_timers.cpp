/*
 * Keeps each timer's switch, hidden state and replay time as dynamic properties on the QTimer
 * itself, so no separate table is needed. Every setter stores its value and then calls apply. In
 * real time, apply starts or stops the timer. In the replay mode, apply clears the timer's elapsed
 * time and adds a running timer to a static list. advanceReplayClock walks that list, emits
 * timeout once for each whole interval that has passed, and drops timers that no longer run.
 */
#include "common/ui/event_timers.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "common/ui/dialog_settings.h"

namespace quiz::ui::event_timers {

namespace {

// Property names stored on the QTimer; a timer with no kEnabled property counts as switched on.
constexpr const char* kEnabled = "scriptEnabled";
constexpr const char* kElapsed = "replayElapsed";
constexpr const char* kWindowHidden = "windowHidden";

// The timers the replay clock drives (never started for real in the replay mode).
std::vector<QPointer<QTimer>>& replayTimers() {
  static std::vector<QPointer<QTimer>> timers;
  return timers;
}

// A timer runs only when all three hold: it is switched on, its interval is above 0, and its
// window is not marked hidden.
bool running(const QTimer& timer) {
  return enabled(timer) && timer.interval() > 0 && !timer.property(kWindowHidden).toBool();
}

// RESTART is true only for an interval change, so in real time a new interval starts counting from
// zero, while a switch or showing change leaves an active timer's count alone. In replay, any
// change clears the elapsed time and lists a running timer once; a timer that stops running stays
// listed until the next clock advance drops it.
void apply(QTimer& timer, bool restart) {
  if (!dialogSettings().runner->realTime()) {
    timer.setProperty(kElapsed, 0);
    auto& timers = replayTimers();
    if (running(timer) && std::find(timers.begin(), timers.end(), &timer) == timers.end()) timers.emplace_back(&timer);
    return;
  }
  if (!running(timer))
    timer.stop();
  else if (restart || !timer.isActive())
    timer.start();
}

}  // namespace

bool enabled(const QTimer& timer) {
  const QVariant v = timer.property(kEnabled);
  return v.isValid() ? v.toBool() : true;
}

int interval(const QTimer& timer) { return timer.interval(); }

void setEnabled(QTimer& timer, bool on) {
  timer.setProperty(kEnabled, on);
  apply(timer, false);
}

void setWindowShown(QTimer& timer, bool shown) {
  timer.setProperty(kWindowHidden, !shown);
  apply(timer, false);
}

void setInterval(QTimer& timer, int milliseconds) {
  timer.setInterval(milliseconds);
  apply(timer, true);
}

void advanceReplayClock(int milliseconds) {
  // A copy: a timer block may switch timers on or off while it runs.
  const std::vector<QPointer<QTimer>> timers = replayTimers();
  for (const QPointer<QTimer>& timer : timers) {
    if (!timer) continue;
    // Example: interval 300, 100 left over from before, advance 1000: elapsed is 1100, and the
    // timer fires at 800, 500 and 200, three times, keeping 200 for the next advance.
    int elapsed = timer->property(kElapsed).toInt() + milliseconds;
    while (timer && running(*timer) && elapsed >= timer->interval()) {
      elapsed -= timer->interval();
      timer->setProperty(kElapsed, elapsed);
      // The timer block runs inside this call, before the loop goes on; the QPointer checks after
      // it cover a block that deletes its own timer.
      QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
      if (timer) elapsed = timer->property(kElapsed).toInt();  // the block may have reset it
    }
    // A timer that stopped running during its blocks loses its leftover time.
    if (timer) timer->setProperty(kElapsed, running(*timer) ? elapsed : 0);
  }
  auto& all = replayTimers();
  // Only running timers stay listed; a timer switched on again later is listed again by apply.
  std::erase_if(all, [](const QPointer<QTimer>& t) { return !t || !running(*t); });
}

}  // namespace quiz::ui::event_timers
