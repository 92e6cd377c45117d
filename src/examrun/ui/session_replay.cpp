/*
 * Drives the main test window from a replay file, one action per turn of the event loop. start
 * queues step on a zero-delay timer. Each step takes the next action from the ReplayDriver,
 * performs it and queues itself again. perform maps each verb to the control a student would touch
 * (a named button, an answer box, a key, the clock) and first checks that the control is shown and
 * enabled. Any mismatch goes to the driver's fail, with the action's description in front.
 */
#include "examrun/ui/session_replay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <map>

#include "common/vbtext.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/inline_page.h"
#include "common/ui/qt_text.h"
#include "common/ui/event_timers.h"
#include "common/ui/replay_driver.h"

namespace quiz::ui {

namespace {

// The buttons a replay may press by name.
const std::map<std::string, const char*>& buttonActions() {
  // Maps a replay verb to the object name of the main window's button it presses; for example
  // "end" presses cmdExit. The table is built once, on first use.
  static const std::map<std::string, const char*> buttons = {
      {"next", "cmdNext"},          {"back", "cmdBack"},       {"review", "cmdReview"},
      {"end", "cmdExit"},           {"help", "cmdHelp"},       {"explanation", "cmdExplanation"},
      {"showanswers", "cmdShowAnswers"}, {"exhibit", "cmdShowExhibit"}, {"print", "cmdPrint"},
  };
  return buttons;
}

// Turns a one-character answer letter into a box index, ignoring case: "c" gives 2 and "H" gives
// 7, while empty text, longer text or letters past H give -1.
int letterIndex(const std::string& word) {
  if (word.size() != 1) return -1;
  const char c = vb::upper(word[0]);
  return c >= 'A' && c <= 'H' ? c - 'A' : -1;
}

}  // namespace

// The replay is parented to the window, so it is destroyed along with the window.
SessionReplay::SessionReplay(frmMain& window, ReplayDriver& replay) : QObject(&window), window_(window), replay_(replay) {}

// The first action runs from the event loop, after the caller has gone on into its loop.
void SessionReplay::start() { QTimer::singleShot(0, this, &SessionReplay::step); }

void SessionReplay::step() {
  ReplayDriver& replay = replay_;
  // If the action list is empty while the sitting is still running, the file ended too early.
  if (replay.actions().empty()) replay.fail("the actions ran out before the sitting ended");
  perform(replay.actions().take());
  // Re-arms itself with a zero-delay timer instead of looping, so that repaints, queued signals
  // and windows opened by the last action are handled before the next action runs.
  QTimer::singleShot(0, this, &SessionReplay::step);
}

void SessionReplay::perform(const replay::Action& a) {
  ReplayDriver& replay = replay_;
  // Every failure message starts with the action as replay::describe renders it, then the reason.
  auto fail = [&](const std::string& why) { replay.fail(replay::describe(a) + ": " + why); };
  // Presses a button only as a student could: it must be visible and enabled, and click() fires
  // its usual signals.
  auto press = [&](QPushButton* b, const std::string& what) {
    if (!b || !b->isVisible()) fail(what + " is not shown");
    if (!b->isEnabled()) fail(what + " is disabled");
    b->click();
  };
  // Clicks the box only when its state differs, so ticking a box that is already ticked does
  // nothing instead of toggling it back.
  auto setBox = [&](QCheckBox* box, bool ticked, const std::string& what) {
    if (!box || !box->isVisible()) fail(what + " is not shown");
    if (box->isChecked() != ticked) box->click();
  };

  // Named buttons are looked up first, so a verb in that table never reaches the branches below.
  if (const auto b = buttonActions().find(a.verb); b != buttonActions().end()) {
    press(window_.button(b->second), a.verb);
  } else if (a.verb == "button") {
    // Only whole numbers 1 to 5 in the first argument count; anything else becomes 0 and is
    // rejected.
    const int n = replay::wholeNumber(a, 0, 1, 5).value_or(0);
    if (n == 0) fail("button takes a number from 1 to 5");
    press(window_.button(QString("Button%1").arg(n)), "Button" + std::to_string(n));
  } else if (a.verb == "select") {
    // Collects every wanted letter before touching a box, so a bad letter fails with no box
    // changed; a repeated letter just sets the same flag again.
    std::array<bool, 8> wanted{};
    for (const std::string& word : a.args) {
      const int i = letterIndex(word);
      if (i < 0) fail("\"" + word + "\" is not an answer letter A to H");
      wanted[static_cast<size_t>(i)] = true;
    }
    // Untick first, so that a single-selection question ends with the wanted box.
    for (int i = 0; i < 8; ++i)
      if (!wanted[static_cast<size_t>(i)] && window_.answerBox(i)->isChecked())
        setBox(window_.answerBox(i), false, std::string("box ") + char('A' + i));
    // Then ticks each wanted box that is not already ticked.
    for (int i = 0; i < 8; ++i)
      if (wanted[static_cast<size_t>(i)]) setBox(window_.answerBox(i), true, std::string("box ") + char('A' + i));
  } else if (a.verb == "tick" || a.verb == "untick") {
    // Exactly one argument is allowed; none or several give -1.
    const int i = a.args.size() == 1 ? letterIndex(a.args[0]) : -1;
    if (i < 0) fail("takes one answer letter A to H");
    setBox(window_.answerBox(i), a.verb == "tick", "box " + vb::ucase(a.args[0]));
  } else if (a.verb == "mark" || a.verb == "unmark") {
    setBox(window_.markBox(), a.verb == "mark", "the Mark Question box");
  } else if (a.verb == "type") {
    QPlainTextEdit* box = window_.typedAnswerBox();
    if (!box->isVisible()) fail("the typed-answer box is not shown");
    // Replaces the whole typed answer in one go rather than sending keystrokes.
    box->setPlainText(qs(a.text));
  } else if (a.verb == "option") {
    // The option button at that position of the panel (A = opt(0)), clicked.
    const int i = a.args.size() == 1 && a.args[0].size() == 1 ? vb::upper(a.args[0][0]) - 'A' : -1;
    // Nine option buttons, indexes 0 to 8; lower case is accepted through vb::upper, and
    // characters before 'A' give a negative index and are rejected.
    if (i < 0 || i > 8) fail("takes one option letter A to I");
    QRadioButton* o = window_.optionButton(i);
    if (!o->isVisible()) fail("option " + vb::ucase(a.args[0]) + " is not shown");
    o->click();
  } else if (a.verb == "picklist") {
    QComboBox* list = window_.pickList();
    if (!list->isVisible()) fail("the pick list is not shown");
    // findText by default matches exactly and with case, so the trimmed text must equal an item's
    // text.
    const int index = list->findText(qs(vb::trim(a.text)));
    if (index < 0) fail("the pick list has no item \"" + vb::trim(a.text) + "\"");
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which only user interaction raises; emitting
    // it makes the window react as it would to a real choice.
    emit list->activated(index);
  } else if (a.verb == "dropdown") {
    // dropdown N TEXT: the item TEXT chosen in drop-down N (0 to 4), as a click on it would.
    const int n = a.args.empty() || a.args[0].size() != 1 ? -1 : a.args[0][0] - '0';
    // The number is a single digit character, so "dropdown 2 ..." gives n = 2 and "dropdown 12
    // ..." is rejected.
    if (n < 0 || n > 4) fail("takes a drop-down number 0 to 4 and an item");
    QComboBox* box = nullptr;
    // The drop-downs all share the object name "dropdown" and are told apart by their index
    // property; if several match, the last one found is used.
    for (QComboBox* c : window_.findChildren<QComboBox*>("dropdown"))
      if (c->property("index").toInt() == n) box = c;
    if (!box || !box->isVisible()) fail("drop-down " + a.args[0] + " is not shown");
    // The item is a.text without its first character, then trimmed; text of one character or less
    // gives an empty item.
    const std::string item = vb::trim(a.text.size() > 1 ? a.text.substr(1) : std::string());
    const int index = box->findText(qs(item));
    if (index < 0) fail("drop-down " + a.args[0] + " has no item \"" + item + "\"");
    box->setCurrentIndex(index);
    emit box->activated(index);
  } else if (a.verb == "textsize") {
    // The text-size control set to N (6 to 16), as its arrows would: the question is redrawn.
    auto* size = window_.findChild<QScrollBar*>("scrTextSize");
    // The argument is read with a wide range here; the bar's own minimum and maximum decide which
    // sizes are accepted.
    const int n = a.args.size() == 1 ? replay::wholeNumber(a, 0, 0, 1000).value_or(0) : 0;
    if (!size || !size->isVisible()) fail("the text-size control is not shown");
    if (n < size->minimum() || n > size->maximum()) fail("takes a text size from 6 to 16");
    // setValue emits valueChanged when the value changes, the same signal the arrows cause.
    size->setValue(n);
  } else if (a.verb == "key") {
    // One key pressed and let go where the focus is (Tab, Shift+Tab, Space, Return, Up, a
    // letter); Alt with a letter is one of the window's access keys, or else presses the shown
    // button whose caption carries that access key.
    const QKeySequence sequence = QKeySequence::fromString(qs(vb::trim(a.text)), QKeySequence::PortableText);
    // PortableText parsing accepts names such as Tab, Shift+Tab or Alt+N; a chord of several keys
    // or an unknown name is rejected.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) fail("takes one key, such as Tab or Alt+N");
    const QKeyCombination key = sequence[0];
    // Only Alt alone with A to Z counts as an access key; Alt+Shift+N or Alt with a digit goes
    // down the ordinary key path.
    const bool altLetter = key.keyboardModifiers() == Qt::AltModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
    // An access key the window defines itself wins over any button caption.
    if (altLetter && window_.accessKeyControl(QChar(key.key()))) {
      if (!window_.pressAccessKey(QChar(key.key())))
        fail(fromQs(window_.accessKeyControl(QChar(key.key()))->objectName()) + " is not shown or not enabled");
    } else if (altLetter) {
      // Captions mark their access key with '&', and key codes are upper case, so Alt+N looks for
      // "&n" in the lower-cased caption; if several buttons match, the last one found is clicked.
      const QString mnemonic = QString("&") + QChar(key.key()).toLower();
      QPushButton* found = nullptr;
      for (QPushButton* b : window_.findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().toLower().contains(mnemonic)) found = b;
      if (!found) fail("no shown button has that access key");
      found->click();
    } else {
      // Any other key goes to the focused widget as a synchronous press and release pair, or to
      // the window itself when nothing has focus.
      QWidget* target = window_.focusWidget() ? window_.focusWidget() : &window_;
      // Only Space and printable ASCII keys carry text, in lower case: Qt::Key_N sends "n", while
      // Return, Tab and the arrows send empty text.
      const QString text = key.key() == Qt::Key_Space ? QString(" ")
                           : key.key() < 0x80 && QChar(key.key()).isPrint() ? QString(QChar(key.key())).toLower()
                                                                              : QString();
      QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
      QApplication::sendEvent(target, &release);
    }
    // After every key, the widget holding focus is recorded as its object name followed by its
    // index property when it has one (for example dropdown2), or as empty text when nothing has
    // focus.
    QWidget* focus = window_.focusWidget();
    const QVariant index = focus ? focus->property("index") : QVariant();
    replay_.record("focus", {focus ? fromQs(focus->objectName() + (index.isValid() ? index.toString() : QString())) : std::string()});
  } else if (a.verb == "close") {
    // The window's close box (or Alt+F4), as the window manager sends it.
    window_.close();
  } else if (a.verb == "screenshot") {
    // A picture of the main window as it stands, for authors who check their test's looks.
    if (a.text.empty() || !window_.grab().save(qs(a.text), "PNG"))
      fail("the picture could not be written");
  } else if (a.verb == "browse-wait") {
    // The page the script showed in the question area (wb1) has arrived.
    std::string why;
    // Waits until the inline page has loaded, or fails with the reason waitForPage gives.
    if (!window_.inlinePage().waitForPage(&why)) fail(why);
  } else if (a.verb == "wait") {
    // At most a day of ticks: a sitting's time limit is shorter.
    const int ticks = a.args.empty() ? 0 : replay::wholeNumber(a, 0, 0, 86400).value_or(-1);
    // ticks is -1 when the argument is not a whole number from 0 to 86400; no argument means zero
    // ticks.
    if (ticks < 0) fail("wait takes a number of clock ticks (up to 86400)");
    // Each tick advances the window's clock and the replay clock by 1000 ms, then runs due events,
    // so "wait 60" moves a timed sitting on by a minute without real waiting.
    for (int i = 0; i < ticks; ++i) {
      window_.clockTick();
      event_timers::advanceReplayClock(1000);
      QCoreApplication::processEvents();
    }
  } else {
    // A verb not handled above is an error in the action file for this window.
    fail("no window is waiting for this action (the main test window is)");
  }
}

}  // namespace quiz::ui
