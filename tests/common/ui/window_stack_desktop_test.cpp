// The prompts on a real X display with a window manager (run by with_desktop.sh): while a prompt
// is open it is the active window, transient for the window the student works in and above it;
// when it closes that window is the active, top window again, never the backdrop. The backdrop
// stays below, takes no focus and has no task bar or pager entry.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "common/ui/dialog_settings.h"
#include "common/ui/prompt_dialogs.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/window_stack.h"

namespace quiz::ui {
namespace {

// The longest time, in milliseconds, that each check waits for the window manager to settle.
constexpr int kSettleMs = 4000;

// One property of a window (or of the root window, id 0) as xprop prints it.
QString xprop(WId id, const char* property) {
  // -notype prints the value without its type. Id 0 asks for the root window's property.
  QStringList args{"-notype"};
  if (id) args << "-id" << QString::number(id);
  else args << "-root";
  args << property;
  QProcess p;
  p.start("xprop", args);
  // xprop gets at most five seconds. Whatever it printed by then is used, possibly nothing.
  p.waitForFinished(5000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// xprop prints a window list after a '#', and only the field after the first '#' is searched.
// Every hexadecimal number in it becomes an id, and no match gives an empty list.
QList<WId> windowIds(const QString& text) {
  QList<WId> ids;
  static const QRegularExpression hex("0x[0-9a-fA-F]+");
  for (auto it = hex.globalMatch(text.section('#', 1)); it.hasNext();) ids << it.next().captured().toULongLong(nullptr, 16);
  return ids;
}

WId activeWindow() {
  // No active window, or output that cannot be read, gives 0.
  const QList<WId> ids = windowIds(xprop(0, "_NET_ACTIVE_WINDOW"));
  return ids.isEmpty() ? 0 : ids.first();
}

// The windows from bottom to top.
QList<WId> stacking() { return windowIds(xprop(0, "_NET_CLIENT_LIST_STACKING")); }

WId transientFor(WId id) {
  const QList<WId> ids = windowIds(xprop(id, "WM_TRANSIENT_FOR"));
  return ids.isEmpty() ? 0 : ids.first();
}

// Whether a is above b in the stacking order (both listed).
bool above(WId a, WId b) {
  // The stacking is read once, so both positions come from the same xprop run. A window that is
  // not listed makes the answer false.
  const QList<WId> s = stacking();
  return s.contains(a) && s.contains(b) && s.indexOf(a) > s.indexOf(b);
}

// How each prompt kind is opened and answered as a student would.
struct PromptKind {
  // open shows the prompt through QtPrompts and blocks until it is answered.
  std::function<void(QtPrompts&)> open;
  // answer gets the open frame and must close it, or open never returns.
  std::function<void(DialogFrame&)> answer;
};

}  // namespace

class WindowStackDesktopTest : public QObject {
  Q_OBJECT

 private:
  // Both windows are created once in initTestCase and shared by every case.
  QWidget* backdrop_ = nullptr;
  QWidget* testWindow_ = nullptr;

  // The test window is the active window, above the backdrop and shown.
  bool testWindowOnTop() const {
    // WM_STATE containing "Normal" means the window is shown rather than iconified or withdrawn.
    return activeWindow() == testWindow_->winId() && above(testWindow_->winId(), backdrop_->winId()) &&
           xprop(testWindow_->winId(), "WM_STATE").contains("Normal");
  }

 private slots:
  void initTestCase() {
    // The properties checked here exist only on an X display.
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run under with_desktop.sh (an X display and its window manager)");
    backdrop_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    backdrop_->setObjectName("frmBackground");
    backdrop_->setWindowTitle("Backdrop");
    backdrop_->setStyleSheet("background: rgb(0,0,128);");
    makeBackdrop(backdrop_);
    backdrop_->setGeometry(QGuiApplication::primaryScreen()->geometry());
    backdrop_->show();
    // Prompts with no other parent are made owned by the backdrop.
    dialogSettings().owner = backdrop_;

    testWindow_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    testWindow_->setObjectName("frmMain");
    testWindow_->setWindowTitle("Stacking Test");
    testWindow_->setGeometry(100, 100, 600, 400);
    // The prompts are expected to be transient for this window, as the checks below require.
    setWorkingWindow(testWindow_);
    testWindow_->show();
    testWindow_->activateWindow();
    QVERIFY(QTest::qWaitFor([this] { return testWindowOnTop(); }, kSettleMs));
  }

  void backdropIsSceneryOnly() {
    const QString state = xprop(backdrop_->winId(), "_NET_WM_STATE");
    QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR") && state.contains("_NET_WM_STATE_SKIP_PAGER"), qPrintable(state));
    QVERIFY2(state.contains("_NET_WM_STATE_BELOW"), qPrintable(state));
    QVERIFY2(xprop(backdrop_->winId(), "WM_HINTS").contains("Client accepts input or input focus: False"),
             qPrintable(xprop(backdrop_->winId(), "WM_HINTS")));
    // Raised (a click on it), it stays below the test window.
    backdrop_->raise();
    // A short wait gives the window manager time to restack before the order is read.
    QTest::qWait(300);
    QVERIFY(above(testWindow_->winId(), backdrop_->winId()));
  }

  void promptStandsOverTheTestWindowAndGivesItBack_data() {
    // Each row holds an index into the kinds array below, so the two must stay in the same order.
    QTest::addColumn<int>("kind");
    QTest::newRow("information") << 0;
    QTest::newRow("yes/no") << 1;
    QTest::newRow("text input") << 2;
    QTest::newRow("number input") << 3;
    QTest::newRow("document input") << 4;
    QTest::newRow("list input") << 5;
    QTest::newRow("ordering") << 6;
  }

  void promptStandsOverTheTestWindowAndGivesItBack() {
    QFETCH(int, kind);
    // Each answer casts the frame to the window class of its kind. The casts are only right
    // because each row opens that kind.
    const PromptKind kinds[] = {
        {[](QtPrompts& p) { p.information("Please select 2 choices.", "Alert"); },
         [](DialogFrame& d) { static_cast<frmaMsgBox&>(d).okButton()->click(); }},
        {[](QtPrompts& p) { p.yesNo("Are you sure you want to end now?", "End"); },
         [](DialogFrame& d) { static_cast<frmQuestion&>(d).noButton()->click(); }},
        {[](QtPrompts& p) { p.inputDialog("String", "Your name?", "Name", {}); },
         [](DialogFrame& d) {
           static_cast<frmInput&>(d).textBox()->setText("Ann");
           static_cast<frmInput&>(d).okButton()->click();
         }},
        {[](QtPrompts& p) { p.inputDialog("Integer", "How many?", "", {}); },
         [](DialogFrame& d) {
           static_cast<frmInput&>(d).textBox()->setText("7");
           static_cast<frmInput&>(d).okButton()->click();
         }},
        {[](QtPrompts& p) { p.inputDialog("Doc", "Your notes", "", {}); },
         [](DialogFrame& d) {
           static_cast<frmInputDoc&>(d).textBox()->setPlainText("notes");
           static_cast<frmInputDoc&>(d).okButton()->click();
         }},
        {[](QtPrompts& p) { p.inputDialog("List", "Pick one,Red,Green", "", {}); },
         [](DialogFrame& d) {
           static_cast<frmInputList&>(d).list()->setCurrentIndex(1);
           static_cast<frmInputList&>(d).okButton()->click();
         }},
        {[](QtPrompts& p) { p.inputDialog("Order", "Put in order,Alpha,Beta", "", {}); },
         [](DialogFrame& d) {
           static_cast<frmInputOrder&>(d).button(1)->click();
           static_cast<frmInputOrder&>(d).okButton()->click();
         }},
    };
    const PromptKind& k = kinds[kind];

    QtPrompts prompts;
    bool checked = false;
    QString failure;
    // This timer fires inside the modal loop started by k.open. The prompt is then the active
    // modal widget, and the checks run while it is still open.
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<DialogFrame*>(QApplication::activeModalWidget());
      if (!dialog) {
        failure = "no prompt opened";
        return;
      }
      const WId id = dialog->winId();
      // qWaitFor keeps handling events while it polls, so the window manager's changes arrive
      // inside the modal loop.
      if (!QTest::qWaitFor([&] { return activeWindow() == id; }, kSettleMs))
        failure = "the prompt did not become the active window";
      else if (transientFor(id) != testWindow_->winId())
        failure = QString("the prompt is transient for %1, not for the test window").arg(transientFor(id));
      else if (!above(id, testWindow_->winId()) || !above(testWindow_->winId(), backdrop_->winId()))
        failure = "the prompt is not above the test window, or the test window not above the backdrop";
      else if (dialog->windowTitle().isEmpty() || dialog->windowTitle() == QCoreApplication::applicationName())
        failure = "the prompt has no title of its own: " + dialog->windowTitle();
      // checked is set even after a failed check, so the failure text is what gets reported. The
      // prompt is answered in every case so that k.open returns.
      checked = true;
      k.answer(*dialog);
    });
    // This blocks until the timer above answers the prompt.
    k.open(prompts);
    QVERIFY2(checked && failure.isEmpty(), qPrintable(failure));
    // Once the prompt has closed, focus and stacking must come back to the test window, never to
    // the backdrop.
    QVERIFY2(QTest::qWaitFor([this] { return testWindowOnTop(); }, kSettleMs),
             "after the prompt closed the test window is not the active top window");
  }

  // A prompt opened while another dialog is open belongs to that dialog; closing both gives the
  // test window back.
  void promptOverAnOpenDialogBelongsToIt() {
    QtPrompts prompts;
    QString failure;
    WId outer = 0;
    // The outer timer runs inside the first prompt's loop. It schedules the check of the second
    // prompt and then opens that prompt, which blocks until the inner timer clicks its OK.
    QTimer::singleShot(0, this, [&] {
      auto* first = qobject_cast<frmaMsgBox*>(QApplication::activeModalWidget());
      if (!first) {
        failure = "no first prompt";
        return;
      }
      outer = first->winId();
      QTimer::singleShot(0, this, [&] {
        auto* second = qobject_cast<frmaMsgBox*>(QApplication::activeModalWidget());
        // A second prompt with the first one's id would mean no new window opened.
        if (!second || second->winId() == outer) failure = "no second prompt";
        else if (!QTest::qWaitFor([&] { return activeWindow() == second->winId(); }, kSettleMs))
          failure = "the second prompt did not become active";
        else if (transientFor(second->winId()) != outer)
          failure = "the second prompt is not transient for the first";
        // The second prompt is closed even after a failed check, so the call that opened it
        // returns.
        if (second) second->okButton()->click();
      });
      prompts.information("The file could not be printed.", "Printer Error");
      // After the second prompt closes, the first must be active again. An earlier failure message
      // is kept in place of this one.
      if (!QTest::qWaitFor([&] { return activeWindow() == outer; }, kSettleMs) && failure.isEmpty())
        failure = "the first prompt was not active again";
      first->okButton()->click();
    });
    // This opens the first prompt and starts the chain. It returns only after both prompts are
    // closed.
    prompts.information("Printing...", "Print");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(QTest::qWaitFor([this] { return testWindowOnTop(); }, kSettleMs));
  }
};

}  // namespace quiz::ui

// The class sits inside the namespace, so QTEST_MAIN names it in full.
QTEST_MAIN(quiz::ui::WindowStackDesktopTest)
#include "window_stack_desktop_test.moc"
