/*
 * Answers the shared prompts by filling a prompt window for one showing and running it through the
 * runner. Each prompt gets its window from ShowingWindow: the kept one, or one of its own when the
 * kept one is already showing. The window is filled from inputFilling, and then the runner either
 * shows it live or hands over an ActionSource whose next action presses the same buttons a student
 * would. After the run each prompt writes one transcript record and reads its answer back from the
 * window, in either mode.
 */
#include "common/ui/qt_prompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/vbtext.h"
#include "common/input_dialog_model.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/prompt_dialogs.h"
#include "common/ui/qt_text.h"
#include "common/ui/showing_window.h"

namespace quiz::ui {

namespace {

// A prompt that a replay answers the same way again and again (a retry prompt over a file that
// stays unreadable) would never end: past this many in a row the replay stops.
constexpr int kMaxSameMessage = 50;

QStringList toQStrings(const std::vector<std::string>& items) {
  QStringList out;
  for (const std::string& item : items) out << qs(item);
  return out;
}

// Worked by actions, the window must be closed by them.
void expectClosed(QDialog& dialog, ActionSource& actions, const std::string& what) {
  // A window still visible after the action's clicks was not closed by its button; it is hidden
  // before the replay fails.
  if (dialog.isVisible()) {
    dialog.hide();
    actions.fail("the " + what + " did not close");
  }
}

}  // namespace

// The key joins title and message with a newline. The same key as last time counts up, and any
// other key restarts at 1. So with kMaxSameMessage at 50, the 50th identical box in a row fails
// the replay.
void QtPrompts::guardRepeats(ActionSource& actions, const std::string& title, const std::string& message) {
  const std::string key = title + '\n' + message;
  sameMessageCount_ = key == lastReplayMessage_ ? sameMessageCount_ + 1 : 1;
  lastReplayMessage_ = key;
  if (sameMessageCount_ >= kMaxSameMessage)
    actions.fail("the message \"" + title + "\" came back " + std::to_string(kMaxSameMessage) + " times in a row");
}

void QtPrompts::information(const std::string& message, const std::string& title) {
  // Every information box leaves its text here, whether shown live or answered by an action.
  if (lastMessage_) *lastMessage_ = message;
  ShowingWindow<frmaMsgBox> shown(&windows_.message(), dialogSettings().owner);
  frmaMsgBox& box = *shown;
  box.setTitle(qs(title));
  box.setMessage(qs(message));
  box.fitMessage();
  // This stays null unless the runner hands the box an action source, so only replayed boxes count
  // towards the repeat guard.
  ActionSource* actions = nullptr;
  runner_->run(box, {}, [&](ActionSource& source) {
    actions = &source;
    box.okButton()->click();
    expectClosed(box, source, "information box");
  });
  // The record uses the window's title as read back after the run.
  runner_->record("message", {fromQs(box.title()), message});
  if (actions) guardRepeats(*actions, title, message);
}

bool QtPrompts::yesNo(const std::string& message, const std::string& title) {
  ShowingWindow<frmQuestion> shown(&windows_.yesNo(), dialogSettings().owner);
  frmQuestion& box = *shown;
  box.setTitle(qs(title));
  box.setMessage(qs(message));
  box.fitMessage();
  runner_->run(box, {}, [&](ActionSource& actions) {
    // The word is compared in lower case, so "Yes" and "YES" both press Yes; an answer without
    // arguments becomes an empty word and fails.
    const replay::Action a = actions.expect({"answer"}, "the yes/no prompt \"" + title + "\"");
    const std::string word = vb::lcase(a.args.empty() ? "" : a.args[0]);
    if (word == "yes")
      box.yesButton()->click();
    else if (word == "no")
      box.noButton()->click();
    else
      actions.fail(replay::describe(a) + ": answer takes yes or no");
    expectClosed(box, actions, "yes/no prompt");
  });
  runner_->record("yesno", {fromQs(box.title()), message, fromQs(box.answer())});
  // answer() is "NO" unless Yes was pressed, so a box closed any other way counts as No.
  return box.answer() == "YES";
}

std::optional<std::string> QtPrompts::inputDialog(const std::string& kind, const std::string& message,
                                                  const std::string& title, const std::string& previous) {
  // An empty kind is treated as a one-line prompt, like "String" and "Integer".
  if (kind.empty() || kind == "String" || kind == "Integer") return oneLine(kind, message, title);
  if (kind == "Doc") return document(message);
  if (kind == "List") return listPick(kind, message);
  if (kind == "Order") return ordering(kind, message);
  // Picture kinds need an installed entry; without one, as for any unknown kind, the answer is
  // nullopt.
  if ((kind == "HotSpot" || kind == "DragAndDrop") && pictureEntry_) return pictureEntry_(kind, message, previous);
  return std::nullopt;
}

std::string QtPrompts::oneLine(const std::string& kind, const std::string& message, const std::string& title) {
  const InputFilling filling = inputFilling(kind, message, title);
  ShowingWindow<frmInput> shown(&windows_.oneLine(), dialogSettings().owner);
  frmInput& box = *shown;
  box.setTitle(qs(filling.title));
  box.setMessage(qs(filling.message));
  runner_->run(box, {}, [&](ActionSource& actions) {
    const replay::Action a = actions.expect({"input"}, "the " + kind + " input \"" + title + "\"");
    box.textBox()->setFocus();
    // The action's text replaces anything a script put in the box before the showing, and insert
    // types it as keyed text.
    box.textBox()->clear();
    box.textBox()->insert(qs(a.text));
    box.okButton()->click();
    expectClosed(box, actions, "input window");
  });
  runner_->record("input", {kind, fromQs(box.title()), message, fromQs(box.result())});
  return fromQs(box.result());
}

std::string QtPrompts::document(const std::string& message) {
  const InputFilling filling = inputFilling("Doc", message, {});
  ShowingWindow<frmInputDoc> shown(&windows_.document(), dialogSettings().owner);
  frmInputDoc& box = *shown;
  box.setTitle(qs(filling.title));
  runner_->run(box, {}, [&](ActionSource& actions) {
    const replay::Action a = actions.expect({"input"}, "the Doc input \"" + message + "\"");
    box.textBox()->setFocus();
    // setPlainText replaces the whole document, line breaks included.
    box.textBox()->setPlainText(qs(a.text));
    box.okButton()->click();
    expectClosed(box, actions, "document input window");
  });
  runner_->record("input", {"Doc", fromQs(box.title()), message, fromQs(box.result())});
  return fromQs(box.result());
}

std::string QtPrompts::listPick(const std::string& kind, const std::string& message) {
  const InputFilling filling = inputFilling(kind, message, {});
  ShowingWindow<frmInputList> shown(&windows_.list(), dialogSettings().owner);
  frmInputList& box = *shown;
  box.setTitle(qs(filling.title));
  box.setMessage(qs(filling.message));
  box.setItems(toQStrings(filling.items));
  runner_->run(box, {}, [&](ActionSource& actions) {
    const replay::Action a = actions.expect({"pick"}, "the list input \"" + filling.message + "\"");
    // The wanted text and each item are trimmed before comparing, and the first match wins.
    const std::string wanted = vb::trim(a.text);
    int found = -1;
    for (int i = 0; i < box.list()->count() && found < 0; ++i)
      if (vb::trim(fromQs(box.list()->itemText(i))) == wanted) found = i;
    // A blank pick that matches nothing is allowed: index -1 selects no item.
    if (found < 0 && !wanted.empty()) actions.fail(replay::describe(a) + ": the list has no such item");
    box.list()->setCurrentIndex(found);
    box.okButton()->click();
    expectClosed(box, actions, "list input window");
  });
  runner_->record("input", {kind, fromQs(box.title()), message, fromQs(box.result())});
  return fromQs(box.result());
}

std::string QtPrompts::ordering(const std::string& kind, const std::string& message) {
  const InputFilling filling = inputFilling(kind, message, {});
  ShowingWindow<frmInputOrder> shown(&windows_.ordering(), dialogSettings().owner);
  frmInputOrder& box = *shown;
  box.setMessage(qs(filling.message));
  box.setItems(toQStrings(filling.items));
  runner_->run(box, {}, [&](ActionSource& actions) {
    const replay::Action a = actions.expect({"order"}, "the ordering input \"" + filling.message + "\"");
    for (const std::string& word : a.args) {
      // A non-numeric word becomes 0 and fails. Button number n presses button n-1, so "order 2 1
      // 3" presses the second, the first and then the third button.
      const int n = vb::isNumeric(word) ? vb::toInt(vb::val(word)) : 0;
      // A number past the visible buttons, or a button that is disabled, fails the replay.
      if (n < 1 || n > box.visibleButtons() || !box.button(n - 1)->isEnabled())
        actions.fail(replay::describe(a) + ": there is no button " + word + " to press");
      box.button(n - 1)->click();
    }
    box.okButton()->click();
    expectClosed(box, actions, "ordering window");
  });
  runner_->record("input", {kind, fromQs(box.title()), message, fromQs(box.result())});
  return fromQs(box.result());
}

}  // namespace quiz::ui
