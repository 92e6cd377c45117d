// The script's property statements against the real main window and a prompt window: setting and
// reading properties by name, control arrays, failures with their exact prompts, methods by name
// and the event timer's interval and switch.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "common/test_data.h"
#include "examrun/ui/frm_main.h"
#include "script/property_statements.h"
#include "support/fakes.h"
#include "common/ui/deferred_text_view.h"
#include "common/ui/dialog_settings.h"
#include "script/ui/property_access.h"
#include "common/ui/prompt_dialogs.h"
#include "common/ui/qt_text.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;

namespace {

// Drives the script's SetProperty, DoMethod and GETPROPERTY statements against a live frmMain and
// a few other windows, and checks both what the widgets show and what the script reads back. One
// main window is built in initTestCase and shared by every slot, so a property changed in one slot
// stays changed in later ones. init only clears the recorded prompts, so each slot counts just its
// own error prompts. set, call and get hand their text to the script functions together with same,
// which returns text unchanged, and the QtPropertyWindows lookup. Failed writes show up as prompts
// recorded by FakePrompts, and failed reads return an "(--Err#:n)" string.
std::string same(const std::string& text) { return text; }

// Returns the first child with that object name whose "index" property equals index, or nullptr; a
// widget without that property reads as 0, so index 0 also matches a non-array control.
template <typename T>
T* element(QWidget& window, const char* name, int index) {
  for (T* w : window.findChildren<T*>(name))
    if (w->property("index").toInt() == index) return w;
  return nullptr;
}

}  // namespace

class PropertyAccessTest : public QObject {
  Q_OBJECT
 private:
  // prompts_ and platform_ are declared before data_, so both exist when data_ is built from them.
  FakePrompts prompts_;
  FakePlatform platform_;
  TestData data_{prompts_, platform_};
  std::unique_ptr<frmMain> window_;
  // The window lookup through which the script statements reach frmMain and any other open window.
  QtPropertyWindows windows_;

  void set(const std::string& statement) { script::runSetProperty(statement, same, windows_, prompts_); }
  void call(const std::string& statement) { script::runDoMethod(statement, same, windows_, prompts_); }
  // Wraps the target the way a script writes GETPROPERTY, so reads go through the same parsing as
  // in a script.
  std::string get(const std::string& target) {
    return script::readProperty("GETPROPERTY(" + target + ")", same, windows_);
  }
  // Title of the latest prompt, or an empty string when no prompt was shown.
  QString lastTitle() const { return prompts_.shown.empty() ? QString() : qs(prompts_.shown.back().title); }

 private slots:
  void initTestCase() {
    // Points the shared dialog settings at the fake platform before the window is created.
    dialogSettings().platform = &platform_;
    window_ = std::make_unique<frmMain>(data_, prompts_, platform_);
    window_->show();
    // Waiting until the window is exposed makes geometry, visibility and grab give real results.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanupTestCase() { window_.reset(); }
  void init() { prompts_.shown.clear(); }

  // The examples every script author meets first.
  void setsAndReadsCaptions() {
    set("setproperty test.cmdNext.Caption Go on");
    // An empty control name between the dots, as in "test..Caption", addresses the window itself;
    // later reads show that property names, window names with a leading underscore and array names
    // all ignore case.
    QCOMPARE(window_->button("cmdNext")->text(), QString("Go on"));
    QCOMPARE(get("test.cmdNext.Caption"), std::string("Go on"));

    set("setproperty test..Caption Quiz");
    QCOMPARE(window_->windowTitle(), QString("Quiz"));
    QCOMPARE(get("test..caption"), std::string("Quiz"));

    set("setproperty test.opt[2].Caption B");
    QCOMPARE(element<QRadioButton>(*window_, "opt", 2)->text(), QString("B"));
    // Only element 2 of the opt array changes; element 1 keeps its empty caption.
    QCOMPARE(element<QRadioButton>(*window_, "opt", 1)->text(), QString());
    QCOMPARE(get("_test.OPT[2].caption"), std::string("B"));

    // A text set directly on the widget is what the script reads, so reads take the widget's
    // current state and do not keep a copy.
    window_->findChild<QLabel*>("lblScore")->setText("Score: 5");
    QCOMPARE(get("test.lblScore.Caption"), std::string("Score: 5"));

    // Line breaks of scripts are CR LF both ways.
    set("setproperty test.lblObjective.Caption one\r\ntwo");
    // The widget holds "one\ntwo", and reading it gives back "one\r\ntwo".
    QCOMPARE(window_->findChild<QLabel*>("lblObjective")->text(), QString("one\ntwo"));
    QCOMPARE(get("test.lblObjective.Caption"), std::string("one\r\ntwo"));
    QVERIFY(prompts_.shown.empty());
  }

  // Each property written and read back as the script sees it.
  void writesAndReadsBack_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("visible off") << "test.cmdReview.Visible" << "False" << "False";
    QTest::newRow("visible on") << "test.cmdPrint.Visible" << "true" << "True";
    QTest::newRow("enabled number") << "test.cmdExit.Enabled" << "0" << "False";
    QTest::newRow("left in twips") << "test.cmdExit.Left" << "1500" << "1500";
    // Positions are in twips at 15 per pixel: 1507 / 15 ≈ 100.5 is stored as 100 pixels, which
    // reads back as 1500.
    QTest::newRow("width rounded to pixels") << "test.cmdExit.Width" << "1507" << "1500";
    QTest::newRow("window height") << "test..Height" << "7500" << "7500";
    QTest::newRow("back colour") << "test.lblQCounter.BackColor" << "255" << "255";
    QTest::newRow("fore colour") << "test.lblQCounter.ForeColor" << "16711680" << "16711680";
    QTest::newRow("font size") << "test.lblQCounter.FontSize" << "14" << "14";
    QTest::newRow("font bold") << "test.lblQCounter.FontBold" << "True" << "True";
    QTest::newRow("font name") << "test.lblQCounter.FontName" << "Courier" << "Courier";
    QTest::newRow("tool tip") << "test.cmdNext.ToolTipText" << "Onwards" << "Onwards";
    QTest::newRow("tag") << "test.Label1.Tag" << "kept" << "kept";
    QTest::newRow("check box value") << "test.chkAnswer[3].Value" << "1" << "1";
    QTest::newRow("option value") << "test.opt[4].Value" << "True" << "True";
    QTest::newRow("option value off") << "test.opt[4].Value" << "False" << "False";
    QTest::newRow("scroll bar value") << "test.scrTextSize.Value" << "12" << "12";
    QTest::newRow("typed answer text") << "test.txtAnswer.Text" << "Paris" << "Paris";
    // "flat" is not among the script property names used elsewhere, yet it is written and read, so
    // unknown names reach the widget's own Qt property.
    QTest::newRow("own Qt property") << "test.cmdNext.flat" << "True" << "True";
  }
  void writesAndReadsBack() {
    QFETCH(QString, target);
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    set("setproperty " + fromQs(target) + " " + fromQs(value));
    // Any prompt here means the write failed, and its message is printed with the failure.
    QVERIFY2(prompts_.shown.empty(), prompts_.shown.empty() ? "" : prompts_.shown.back().message.c_str());
    QCOMPARE(qs(get(fromQs(target))), readBack);
  }

  void writesReachTheWidgets() {
    set("setproperty test.cmdExit.Visible False");
    QVERIFY(window_->button("cmdExit")->isHidden());
    set("setproperty test.cmdExit.Visible True");
    QVERIFY(!window_->button("cmdExit")->isHidden());
    set("setproperty test.cmdExit.Top 450");
    // 450 twips / 15 = 30 pixels.
    QCOMPARE(window_->button("cmdExit")->y(), 30);
    set("setproperty test.chkAnswer[2].Value 1");
    // Script element chkAnswer[2] is the box frmMain returns as answerBox(1).
    QVERIFY(window_->answerBox(1)->isChecked());
    set("setproperty test.lblTestName.BackColor 65280");
    QLabel* title = window_->findChild<QLabel*>("lblTestName");
    title->ensurePolished();
    // 65280 is drawn as pure green; polishing first lets the style apply before the label is
    // grabbed.
    QCOMPARE(title->grab().toImage().pixelColor(1, 1), QColor(0, 255, 0));
  }

  // Failures: each statement reports its own error and leaves the window as it was.
  void failuresShowTheirNumber_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("unknown property") << "setproperty test.cmdNext.Colour red" << 438
                                      << "Object doesn't support this property or method";
    QTest::newRow("unknown control") << "setproperty test.cmdNowhere.Caption x" << 730 << "Control 'cmdNowhere' not found";
    QTest::newRow("missing element") << "setproperty test.chkAnswer[9].Value 1" << 340
                                     << "Control array element '9' doesn't exist";
    QTest::newRow("not an array") << "setproperty test.cmdNext[1].Caption x" << 343 << "Object not an array";
    QTest::newRow("window not open") << "setproperty explanation.Text1.Text x" << 91
                                     << "Object variable or With block variable not set";
    QTest::newRow("unknown window") << "setproperty main.cmdNext.Caption x" << 91
                                    << "Object variable or With block variable not set";
    QTest::newRow("not a truth value") << "setproperty test.cmdNext.Visible maybe" << 13 << "Type mismatch";
    QTest::newRow("not a number") << "setproperty test.cmdNext.Left far" << 13 << "Type mismatch";
    QTest::newRow("out of range") << "setproperty test.scrTextSize.Value 99" << 380 << "Invalid property value";
    QTest::newRow("no colour") << "setproperty test.cmdNext.BackColor 16777216" << 380 << "Invalid property value";
    QTest::newRow("read-only") << "setproperty test.dropdown[0].ListCount 3" << 383 << "Property is read-only";
    QTest::newRow("whole array") << "setproperty test.opt.Caption x" << 438
                                 << "Object doesn't support this property or method";
  }
  // Every failing statement must show exactly one prompt titled with its error number, end its
  // message with the number and description, and leave cmdNext's caption as it was.
  void failuresShowTheirNumber() {
    QFETCH(QString, statement);
    QFETCH(int, number);
    QFETCH(QString, description);
    const QString before = window_->button("cmdNext")->text();
    set(fromQs(statement));
    QCOMPARE(prompts_.shown.size(), size_t(1));
    QCOMPARE(lastTitle(), QString("QuizScript Error %1").arg(number));
    QVERIFY2(qs(prompts_.shown.back().message).endsWith(QString("(Err#: %1) ").arg(number) + description),
             prompts_.shown.back().message.c_str());
    QCOMPARE(window_->button("cmdNext")->text(), before);
  }

  void failurePromptIsExact() {
    set("setproperty test.cmdNext.Colour red");
    // The statement is echoed with the keyword as "SetProperty" although the test writes it in
    // lower case, and lines are separated by CR LF.
    QCOMPARE(qs(prompts_.shown.back().message),
             QString("QuizScript Error\r\n\r\nLine> SetProperty test.cmdNext.Colour red\r\n\r\n"
                     "(Err#: 438) Object doesn't support this property or method"));
    // Failed reads show no prompt text here; they return the error number in the "(--Err#:n)"
    // form.
    QCOMPARE(get("test.cmdNext.Colour"), std::string("(--Err#:438)"));
    QCOMPARE(get("test.opt[9].Caption"), std::string("(--Err#:340)"));
  }

  // A control of a window opened over the main window is not the main window's.
  void controlsOfOwnedWindowsStayTheirs() {
    // The message box is owned by the main window, but its controls are found only through
    // "msgbox", not through "test".
    frmaMsgBox box(window_.get());
    box.show();
    QCOMPARE(get("test.cmdOK.Caption"), std::string("(--Err#:730)"));
    QCOMPARE(get("msgbox.cmdOK.Caption"), std::string("&OK"));
    set("setproperty msgbox..Caption Notice");
    QCOMPARE(box.title(), QString("Notice"));
    QCOMPARE(get("_msgbox..Caption"), std::string("Notice"));
    box.close();
  }

  void callsMethodsByName() {
    data_.current().options[0] = "red, green, blue\r\nsecond line";
    // The dropdown ends up with three items, and ListCount reads the same number back.
    call("domethod test..PopulateDropDown");
    auto* dropdown = element<QComboBox>(*window_, "dropdown", 0);
    QCOMPARE(dropdown->count(), 3);
    QCOMPARE(get("test.dropdown[0].ListCount"), std::string("3"));

    call("domethod test.dropdown[1].AddItem first");
    // A trailing ",0" inserts the item at position 0, ahead of "first".
    call("domethod test.dropdown[1].AddItem in front,0");
    auto* second = element<QComboBox>(*window_, "dropdown", 1);
    QCOMPARE(second->itemText(0), QString("in front"));
    call("domethod test.dropdown[1].RemoveItem 0");
    QCOMPARE(second->itemText(0), QString("first"));
    call("domethod test.dropdown[1].Clear");
    QCOMPARE(second->count(), 0);

    call("domethod test.cmdExit.Move 150, 300, 1500, 450");
    // The Move arguments are twips, so 150, 300, 1500, 450 become 10, 20, 100, 30 pixels at 15
    // twips per pixel.
    QCOMPARE(window_->button("cmdExit")->geometry(), QRect(10, 20, 100, 30));
    call("domethod test.cmdNext.SetFocus");
    QVERIFY(prompts_.shown.empty());
  }

  void methodFailures_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("number");
    QTest::newRow("no such method") << "domethod test..Blink" << 438;
    QTest::newRow("too many for the method") << "domethod test..PopulateDropDown 1" << 450;
    QTest::newRow("bad index") << "domethod test.dropdown[1].RemoveItem 7" << 5;
    QTest::newRow("index no number") << "domethod test.dropdown[1].AddItem x,first" << 13;
    QTest::newRow("hidden control") << "domethod test.txtMultiLine.SetFocus" << 5;
    // deleteLater is a Qt slot, yet it cannot be called by name and fails with 438 like an unknown
    // method.
    QTest::newRow("never deleted") << "domethod test..deleteLater" << 438;
  }
  // Each failing method shows exactly one prompt with its number and the DoMethod header; the
  // window must still be visible afterwards.
  void methodFailures() {
    QFETCH(QString, statement);
    QFETCH(int, number);
    call(fromQs(statement));
    QCOMPARE(prompts_.shown.size(), size_t(1));
    QCOMPARE(lastTitle(), QString("QuizScript Error %1").arg(number));
    QVERIFY(qs(prompts_.shown.back().message).startsWith("QuizScript Error\r\n\r\nDoMethod Command Failed\r\n\r\n"));
    QVERIFY(window_->isVisible());
  }

  // The event timer ticks once it has an interval and stops when switched off.
  void eventTimerTakesIntervalAndSwitch() {
    auto* timer = window_->findChild<QTimer*>("EventTimer");
    QVERIFY(timer);
    // Enabled reads True while the timer is inactive, since its interval is still 0.
    QVERIFY(!timer->isActive());
    QCOMPARE(get("test.EventTimer.Enabled"), std::string("True"));
    QCOMPARE(get("test.EventTimer.Interval"), std::string("0"));
    set("setproperty test.EventTimer.Enabled False");
    set("setproperty test.EventTimer.Interval 20");
    QVERIFY(!timer->isActive());
    // The spy is attached before the timer is switched on, so the first tick cannot be missed.
    QSignalSpy ticks(timer, &QTimer::timeout);
    set("setproperty test.EventTimer.Enabled True");
    QVERIFY(timer->isActive());
    QVERIFY(ticks.wait(2000));
    set("setproperty test.EventTimer.Enabled False");
    QVERIFY(!timer->isActive());
    QCOMPARE(get("test.EventTimer.Interval"), std::string("20"));
    set("setproperty test.EventTimer.Interval 70000");
    QCOMPARE(lastTitle(), QString("QuizScript Error 380"));
    QCOMPARE(get("test.EventTimer.Caption"), std::string("(--Err#:438)"));
  }

  // A block that holds its tick (a message box open) does not get the next ticks on top of it:
  // the toolkit does not fire a timer again while its last tick is still being handled.
  void eventTimerTicksDoNotPileUp() {
    auto* timer = window_->findChild<QTimer*>("EventTimer");
    // running counts how many tick handlers are active at once and deepest keeps its maximum; only
    // the first tick spins an event loop for 150 ms.
    int running = 0, deepest = 0, ticks = 0;
    const QMetaObject::Connection c = connect(timer, &QTimer::timeout, this, [&] {
      ++ticks;
      deepest = std::max(deepest, ++running);
      if (ticks == 1) QTest::qWait(150);  // a modal loop: timers keep firing meanwhile
      --running;
    });
    set("setproperty test.EventTimer.Interval 10");
    set("setproperty test.EventTimer.Enabled True");
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 3000);
    set("setproperty test.EventTimer.Enabled False");
    // The lambda holds references to these locals, so it is disconnected before the function
    // returns, while they still exist.
    disconnect(c);
    // A deepest of 1 means no tick handler ever started while another was still running.
    QCOMPARE(deepest, 1);
  }

  // A view whose long text is put in place when first needed (the score report's rtb1) holds it
  // whenever it is drawn or a script reads, sets or clears it; it is not made before that.
  void aDeferredTextIsThereWhenDrawnOrUsed() {
    QWidget report;
    // The window name frmScore with its rtb1 view is what the script reaches as "scorereport".
    report.setObjectName("frmScore");
    auto* view = new DeferredTextView(&report);
    view->setObjectName("rtb1");
    report.show();
    int made = 0;
    // Each source counts one in made every time it produces its text, which shows when the text
    // was built.
    const auto source = [&made](const QString& text) {
      return [&made, text] {
        ++made;
        return text;
      };
    };
    view->setTextSource(source("first report"));
    QCOMPARE(made, 0);
    view->grab();
    QCOMPARE(made, 1);
    QCOMPARE(view->toPlainText(), QString("first report"));

    view->setTextSource(source("second report"));
    // A new source clears the shown text, and reading it directly does not run the source.
    QVERIFY(view->toPlainText().isEmpty());
    QCOMPARE(get("scorereport.rtb1.Text"), std::string("second report"));
    view->setTextSource(source("third report"));
    set("setproperty scorereport.rtb1.Text by the script");
    view->grab();
    QCOMPARE(view->toPlainText(), QString("by the script"));
    view->setTextSource(source("fourth report"));
    call("domethod scorereport.rtb1.Clear");
    view->grab();
    QVERIFY(view->toPlainText().isEmpty());
    // Four sources were set and made ends at 4, so the text is built even when the script then
    // replaces or clears it.
    QCOMPARE(made, 4);
  }
};

QTEST_MAIN(PropertyAccessTest)
#include "property_access_test.moc"
