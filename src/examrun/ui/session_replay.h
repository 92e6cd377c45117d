#pragma once
// The replay mode's actions on the main test window: each goes through the control a student
// would use (a click, a key, the clock).
#include <QObject>

#include "common/replay_actions.h"
#include "common/ui/replay_driver.h"

namespace quiz::ui {

class frmMain;

class SessionReplay : public QObject {
  Q_OBJECT
 public:
  SessionReplay(frmMain& window, ReplayDriver& replay);
  // Takes the actions one at a time, each after the window has settled.
  void start();

 private:
  void step();
  void perform(const replay::Action& action);
  frmMain& window_;
  ReplayDriver& replay_;
};

}  // namespace quiz::ui
