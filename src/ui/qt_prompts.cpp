/*
 * Implements the three shared prompts as Qt dialogs, or, while the ReplayDriver singleton is
 * active, by taking answers from the replay and writing each prompt to its transcript instead of
 * showing anything. The object keeps the last replayed message and how many times in a row it
 * came, so that a replay stuck on one message can be stopped.
 */
#include "ui/qt_prompts.h"

#include <QInputDialog>
#include <QMessageBox>

#include "common/vbtext.h"
#include "ui/qt_text.h"
#include "ui/replay_driver.h"

namespace quiz::ui {

namespace {
// A prompt that a replay answers the same way again and again (a retry prompt over a file that
// stays unreadable) would never end: past this many in a row the replay stops.
constexpr int kMaxSameMessage = 50;
}  // namespace

void QtPrompts::information(const std::string& message, const std::string& title) {
  ReplayDriver& replay = ReplayDriver::instance();
  if (replay.active()) {
    replay.transcript().write("message", {title, message});
    const std::string key = title + '\n' + message;
    // The key joins title and message with a line feed; the same key raises the count and any
    // other resets it to 1, so the 50th identical message in a row reaches the limit.
    sameMessageCount_ = key == lastReplayMessage_ ? sameMessageCount_ + 1 : 1;
    lastReplayMessage_ = key;
    if (sameMessageCount_ >= kMaxSameMessage)
      replay.fail("the message \"" + title + "\" came back " + std::to_string(kMaxSameMessage) + " times in a row");
    return;
  }
  QMessageBox box(QMessageBox::Information, qs(title), qs(message), QMessageBox::Ok);
  box.exec();
}

bool QtPrompts::yesNo(const std::string& message, const std::string& title) {
  ReplayDriver& replay = ReplayDriver::instance();
  if (replay.active()) {
    const replay::Action a = replay.expect({"answer"}, "the yes/no prompt \"" + title + "\"");
    // Only the first argument is read, in lower case, so Yes or NO are accepted; the transcript
    // stores the answer as YES or NO.
    const std::string word = vb::lcase(a.args.empty() ? "" : a.args[0]);
    if (word != "yes" && word != "no") replay.fail(replay::describe(a) + ": answer takes yes or no");
    replay.transcript().write("yesno", {title, message, word == "yes" ? "YES" : "NO"});
    return word == "yes";
  }
  return QMessageBox::question(nullptr, qs(title), qs(message), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::string QtPrompts::inputDialog(const std::string& kind, const std::string& message, const std::string& title,
                                   const std::string& previous) {
  ReplayDriver& replay = ReplayDriver::instance();
  if (replay.active()) {
    const std::string lower = vb::lcase(kind);
    // A list prompt is answered by a pick action and an order prompt by an order action; every
    // other kind takes an input action, and previous is not used in replay.
    const char* verb = lower == "list" ? "pick" : lower == "order" ? "order" : "input";
    const replay::Action a = replay.expect({verb}, "the " + kind + " input \"" + title + "\"");
    std::string answer = a.text;
    if (lower == "list") answer = vb::trim(answer);
    replay.transcript().write("input", {kind, title, message, answer});
    return answer;
  }
  bool ok = false;
  const QString text = QInputDialog::getText(nullptr, qs(title), qs(message), QLineEdit::Normal, qs(previous), &ok);
  // Cancelling the dialog gives an empty text, the same as an empty entry.
  return ok ? fromQs(text) : std::string();
}

}  // namespace quiz::ui
