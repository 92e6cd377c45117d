#pragma once
// Window timers as scripts drive them: a timer has an Enabled switch (on until switched off) and
// an Interval in milliseconds (0 until set); it ticks while it is enabled and its interval is not 0.
// In the replay mode no timer runs on its own: the replay's clock ticks ("wait N") advance every
// running timer by one second each, and a timer fires once for each whole interval that passes,
// so a replayed sitting fires its timer blocks at the same moments on every run.
class QTimer;

namespace quiz::ui::event_timers {

bool enabled(const QTimer& timer);
int interval(const QTimer& timer);
void setEnabled(QTimer& timer, bool on);
// A timer of a window that is not shown does not tick; its switch and interval stay for the
// window's next showing (windows that are kept hidden between showings say so here).
void setWindowShown(QTimer& timer, bool shown);
// Intervals from 0 to 65535 milliseconds.
void setInterval(QTimer& timer, int milliseconds);
inline constexpr int kMaxInterval = 65535;

// The replay clock moved on: fires every running timer for each interval that has passed.
void advanceReplayClock(int milliseconds);

}  // namespace quiz::ui::event_timers
