#include "examrun/ui/session_runner.h"

#include <QEventLoop>
#include <memory>

#include "examrun/ui/examrun_app.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/session_replay.h"
#include "common/ui/window_stack.h"

namespace quiz::ui {

namespace {
std::unique_ptr<frmMain>& window() {
  static std::unique_ptr<frmMain> w;
  return w;
}
}  // namespace

frmMain* sessionWindow() { return window().get(); }

void runSession(TestData& data, Prompts& prompts, Platform& platform, SessionScriptHooks* hooks, ReplayDriver* replay) {
  window() = std::make_unique<frmMain>(data, prompts, platform);
  frmMain& w = *window();
  if (replay) w.setRunner(*replay);
  // In administered delivery the sitting reports to the signed-in student's entry.
  w.session().setNetworkStudent(loggedInStudent().name, loggedInStudent().password);
  // The result log is written under the signed-in student's name, so students who share an
  // administered test folder each keep their own log ($STUDENT stays the sitting's own name).
  w.session().setLogName(loggedInStudent().name);
  if (hooks) {
    w.setScriptHooks(hooks);
    hooks->windowOpened(w);
  }
  w.runner().record("window", {"frmMain"});
  // From here on the prompts stand over the test window, and it comes back on top when they close.
  setWorkingWindow(&w);
  w.start();
  if (replay) (new SessionReplay(w, *replay))->start();
  // The sitting runs in this loop until it ends the program.
  QEventLoop loop;
  while (true) loop.exec();
}

}  // namespace quiz::ui
