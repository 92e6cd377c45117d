#pragma once
// The replay mode's actions on the main test window: each goes through the control a student
// would use (a click, a key, the clock).
#include <QObject>

#include "common/replay_actions.h"

namespace quiz::ui {

class frmMain;

class SessionReplay : public QObject {
  Q_OBJECT
 public:
  explicit SessionReplay(frmMain& window);
  // Takes the actions one at a time, each after the window has settled.
  void start();

 private:
  void step();
  void perform(const replay::Action& action);
  frmMain& window_;
};

}  // namespace quiz::ui
