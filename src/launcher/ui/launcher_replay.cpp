/*
 * Drives the launcher window from a replay's queued actions and writes its transcript lines
 * through the shared ReplayDriver. Each action is matched by its verb and done on the Frm2 window,
 * its named child controls or the program starter, the way a student's click would do it. run
 * alternates event processing with one action at a time. Every mismatch goes through fail, which
 * never returns, so code after a failed check can count on the control being there.
 */
#include "launcher/ui/launcher_replay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QRadioButton>
#include <cstdlib>

#include "common/paths.h"
#include "common/ui/qt_text.h"
#include "common/ui/replay_driver.h"
#include "common/vbtext.h"
#include "launcher/ui/frm2.h"
#include "launcher/ui/program_starter.h"

namespace quiz::ui {

void LauncherReplay::record(std::string_view event, std::initializer_list<std::string_view> fields) {
  driver_.record(event, fields);
}

// The fixed field lists take at most six fields, so any extra fields are joined into the sixth
// with tabs: seven fields a..g are written as a, b, c, d, e and "f\tg".
void LauncherReplay::recordFields(std::string_view event, const std::vector<std::string>& f) {
  // The transcript takes a fixed list of fields; a program's lines have at most a handful.
  auto& t = driver_.transcript();
  switch (f.size()) {
    case 0: t.write(event, {}); break;
    case 1: t.write(event, {f[0]}); break;
    case 2: t.write(event, {f[0], f[1]}); break;
    case 3: t.write(event, {f[0], f[1], f[2]}); break;
    case 4: t.write(event, {f[0], f[1], f[2], f[3]}); break;
    case 5: t.write(event, {f[0], f[1], f[2], f[3], f[4]}); break;
    default: {
      std::string rest = f[5];
      for (size_t i = 6; i < f.size(); ++i) rest += "\t" + f[i];
      t.write(event, {f[0], f[1], f[2], f[3], f[4], rest});
    }
  }
}

void LauncherReplay::fail(const std::string& message) {
  driver_.fail(message);
  std::abort();  // the driver ends the program
}

// The loop has no exit of its own: it relies on a closing action ending the program through the
// window's close handler. Events are processed before each action so the effects of the previous
// one are shown first.
void LauncherReplay::run() {
  while (true) {
    QCoreApplication::processEvents();
    if (driver_.actions().empty()) fail("the actions ran out before the launcher was closed");
    act(driver_.actions().take());
  }
}

void LauncherReplay::act(const replay::Action& a) {
  const std::string where = replay::describe(a);
  // Fails unless the named control exists and is shown within the window, so actions cannot reach
  // hidden panels.
  auto panelControl = [&](auto* control, const char* kind) {
    if (!control) fail(where + ": the launcher has no " + kind + " " + a.args.at(0));
    if (!control->isVisibleTo(&window_)) fail(where + ": the " + kind + " " + a.args.at(0) + " is not shown");
  };
  if (a.verb == "select") {
    // The action numbers tests from 1, while the window's list positions start at 0; "select 3"
    // picks position 2.
    const int n = vb::toInt(vb::val(a.text));
    if (!window_.selectListPosition(n - 1)) fail(where + ": the test list has no test " + a.text + " shown");
  } else if (a.verb == "click") {
    QWidget* element = window_.findElement(qs(a.text));
    // "<CLOSE>" is matched trimmed and in any letter case, and only when no element carries that
    // text.
    if (!element && vb::ucase(vb::trim(a.text)) == "<CLOSE>") {
      window_.closeLauncher();  // the window's own close box
      return;
    }
    if (!element) fail(where + ": no element with the command text " + a.text + " is shown");
    window_.clickElement(element);
  } else if (a.verb == "check") {
    if (a.args.size() != 2 || (vb::lcase(a.args[1]) != "on" && vb::lcase(a.args[1]) != "off"))
      fail(where + ": check NAME on|off");
    auto* box = window_.findChild<QCheckBox*>(qs(a.args[0]));
    panelControl(box, "check box");
    box->setChecked(vb::lcase(a.args[1]) == "on");
  } else if (a.verb == "option") {
    if (a.args.empty()) fail(where + ": option NAME");
    auto* option = window_.findChild<QRadioButton*>(qs(a.args[0]));
    panelControl(option, "option button");
    option->setChecked(true);
  } else if (a.verb == "category-remove" || a.verb == "category-add") {
    const bool remove = a.verb == "category-remove";
    // Removing takes the item from the "to use" list and adding takes it from the "not to use"
    // list; the item is selected first so that the button acts on it.
    auto* list = window_.findChild<QListWidget*>(remove ? "lstCategoriesToUse" : "lstCategoriesNotToUse");
    if (!list->isVisibleTo(&window_)) fail(where + ": the categories panel is not shown");
    const QList<QListWidgetItem*> found = list->findItems(qs(a.text), Qt::MatchExactly);
    if (found.isEmpty()) fail(where + ": the list has no category " + a.text);
    list->setCurrentItem(found.front());
    window_.clickElement(window_.findElement(remove ? "cmdRemove" : "cmdAdd"));
  } else if (a.verb == "category-remove-all" || a.verb == "category-add-all") {
    QWidget* b = window_.findElement(a.verb == "category-remove-all" ? "cmdRemoveAll" : "cmdAddAll");
    if (!b) fail(where + ": the categories panel is not shown");
    window_.clickElement(b);
  } else if (a.verb == "count") {
    auto* count = window_.findChild<QComboBox*>("cmbNumOfQuestions");
    if (!count->isVisibleTo(&window_)) fail(where + ": the categories panel is not shown");
    // The choice is matched on its trimmed text, in any letter case.
    const int index = count->findText(qs(vb::trim(a.text)), Qt::MatchFixedString);
    if (index < 0) fail(where + ": the count choice has no item " + a.text);
    count->setCurrentIndex(index);
  } else if (a.verb == "child-actions") {
    if (vb::trim(a.text).empty()) fail(where + ": child-actions FILE");
    std::string file = paths::toNative(vb::trim(a.text));
    // A name without a leading separator is relative and is joined to the replay's action folder.
    // The name is not empty here, since empty text has already failed.
    if (file[0] != paths::kSeparator) file = paths::withTrailingSeparator(actionFolder_) + file;
    if (!paths::exists(file)) fail(where + ": the action file " + a.text + " does not exist");
    // The file is handed to the next launch only; the starter clears it after use.
    starter_.setChildActions(file);
  } else {
    fail(where + ": the launcher does not know this action (or nothing is waiting for it)");
  }
}

}  // namespace quiz::ui
