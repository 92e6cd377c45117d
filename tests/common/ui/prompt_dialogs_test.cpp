// The prompt windows driven by their controls, and the shared prompts answering from a replay.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <vector>

#include "common/placements.h"
#include "common/input_operation.h"
#include "support/fakes.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/prompt_dialogs.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/window_blocks.h"

using namespace quiz;
using namespace quiz::ui;

namespace {
// Looks up the first QLabel with this object name anywhere below w. It returns null when there is
// none, so each check depends on the dialog giving its controls exactly these names.
QLabel* labelOf(QWidget* w, const char* name) { return w->findChild<QLabel*>(name); }

// Puts each "chk" button in the slot given by its "index" property, so chk[i] is the button of
// item i whatever order findChildren returns. The list has nine slots, and slots with no button
// stay null. An index outside 0..8 would fall outside the list.
QList<QPushButton*> orderButtons(QWidget* w) {
  QList<QPushButton*> buttons(9);
  for (QPushButton* b : w->findChildren<QPushButton*>("chk")) buttons[b->property("index").toInt()] = b;
  return buttons;
}

// Several labels share the name lblOrder and differ only by their "index" property. The match is
// made on that property, and the function returns null when no label has it.
QLabel* orderLabel(QWidget* w, int i) {
  for (QLabel* l : w->findChildren<QLabel*>("lblOrder"))
    if (l->property("index").toInt() == i) return l;
  return nullptr;
}

// Presses the main button of whichever prompt window opens next.
void answerNext(const std::function<void(QDialog*)>& act) {
  // A zero-delay timer fires only once an event loop runs, and that is the modal loop of the
  // prompt that the caller opens next. The timer then acts on the first visible QDialog among the
  // top-level widgets. If no dialog is visible at that moment, act is never called.
  QTimer::singleShot(0, [act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
        act(d);
        return;
      }
  });
}
}  // namespace

// QTEST_MAIN runs each private slot as a test case, and init runs before every one of them.
class PromptDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // dialogSettings() is shared by every prompt window. Resetting it keeps the placements, titles,
  // platform and sound folder that one case sets from leaking into the next case.
  void init() { dialogSettings() = DialogSettings{}; }

  void frameControlsCarryTheirNames() {
    frmaMsgBox box;
    box.setTitle("Saved");
    box.setMessage("All done.");
    box.show();
    QCOMPARE(box.objectName(), QString("frmaMsgBox"));
    QCOMPARE(labelOf(&box, "lblTitle")->text(), QString("Saved"));
    QVERIFY(labelOf(&box, "lblTitleBar"));
    QVERIFY(labelOf(&box, "lblBG"));
    QVERIFY(box.findChild<QFrame*>("Line1"));
    // The frame carries four labels named lbl3D. The count is checked because the name is shared.
    QCOMPARE(box.findChildren<QLabel*>("lbl3D").size(), 4);
    auto* message = box.findChild<QPlainTextEdit*>("lblMessage");
    QCOMPARE(message->toPlainText(), QString("All done."));
    QVERIFY(message->isReadOnly());
    QCOMPARE(message->focusPolicy(), Qt::NoFocus);
    auto* ok = box.findChild<QPushButton*>("cmdOK");
    QCOMPARE(ok->text(), QString("&OK"));
    QVERIFY(ok->isDefault());
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    // Pressing OK must hide the box; this is the same path a modal prompt takes to return.
    ok->click();
    QVERIFY(!box.isVisible());
  }

  void resizeBlockCanKeepTheLayout() {
    // The recording blocks log the name of each run. With suppressLayout set, the resize block
    // skips the relayout.
    testing::RecordingWindowBlocks blocks;
    setWindowBlocks(&blocks, blocks.suppressed());
    frmaMsgBox box;
    box.setMessage("Resized.");
    box.show();
    QLabel* titleBar = labelOf(&box, "lblTitleBar");
    const int laidOut = titleBar->width();
    blocks.suppressLayout = true;
    // The layout is suppressed during this resize, so the title bar keeps the width it had before
    // the resize.
    box.resize(box.width() + 120, box.height() + 40);
    QVERIFY(!blocks.runs.empty());
    QCOMPARE(QString::fromStdString(blocks.runs.back()), QString("MsgBox resize"));
    QCOMPARE(titleBar->width(), laidOut);
    blocks.suppressLayout = false;
    // With the layout back on, a second widening of 120 makes the title bar 240 wider than before.
    // This is both widenings together, so the layout is computed from the current size rather than
    // added step by step.
    box.resize(box.width() + 120, box.height());
    QCOMPARE(titleBar->width(), laidOut + 240);
    // The blocks object lives on this function's stack, so the global pointer is cleared before
    // the object goes away.
    setWindowBlocks(nullptr);
  }

  void yesNoButtons() {
    frmQuestion yes;
    yes.show();
    QCOMPARE(yes.findChild<QPushButton*>("cmdYES")->text(), QString("&Yes"));
    QCOMPARE(yes.findChild<QPushButton*>("cmdNO")->text(), QString("&No"));
    // Before any button is pressed, the answer already reads "NO".
    QCOMPARE(yes.answer(), QString("NO"));
    yes.yesButton()->click();
    QCOMPARE(yes.answer(), QString("YES"));
    frmQuestion no;
    no.show();
    no.noButton()->click();
    QCOMPARE(no.answer(), QString("NO"));
    QVERIFY(!no.isVisible());
    // No is the default: Enter and Escape answer No (Yes ends a sitting or deletes a history).
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      frmQuestion box;
      box.show();
      // The key must reach the focused control of an active window. Without this wait, the click
      // could go to no widget at all.
      QVERIFY(QTest::qWaitForWindowActive(&box));
      QCOMPARE(box.focusWidget(), box.noButton());
      QVERIFY(box.noButton()->isDefault() && !box.yesButton()->isDefault());
      // The key is sent to whatever control has the focus, as a real keypress would be, rather
      // than to a chosen button.
      QTest::keyClick(QApplication::focusWidget(), key);
      QVERIFY(!box.isVisible());
      QCOMPARE(box.answer(), QString("NO"));
    }
    // A plain message goes with Escape as with OK; an entry that needs an answer stays.
    frmaMsgBox message;
    message.show();
    QVERIFY(QTest::qWaitForWindowActive(&message));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!message.isVisible());
    frmInput entry;
    entry.show();
    QVERIFY(QTest::qWaitForWindowActive(&entry));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape does not close a text entry, so the window is still shown and is then hidden by hand.
    QVERIFY(entry.isVisible());
    entry.hide();
  }

  void oneLineAndDocumentEntries() {
    frmInput input;
    input.show();
    // The entry has the focus when the window opens: typing goes into it at once.
    QCOMPARE(input.focusWidget(), input.findChild<QLineEdit*>("Text1"));
    QTest::keyClicks(input.findChild<QLineEdit*>("Text1"), "42 apples");
    QTest::keyClick(input.findChild<QLineEdit*>("Text1"), Qt::Key_Return);  // Enter presses OK
    QVERIFY(!input.isVisible());
    // The Enter key closed the window, and the typed text becomes the result unchanged.
    QCOMPARE(input.result(), QString("42 apples"));

    frmInputDoc doc;
    doc.setTitle("Describe it");
    doc.show();
    QCOMPARE(doc.focusWidget(), doc.findChild<QPlainTextEdit*>("Text1"));
    QVERIFY(!doc.findChild<QPlainTextEdit*>("lblMessage")->isVisible());
    auto* text = doc.findChild<QPlainTextEdit*>("Text1");
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QTest::keyClicks(text, "one");
    QTest::keyClick(text, Qt::Key_Return);  // a new line, not OK
    QTest::keyClicks(text, "two");
    QVERIFY(doc.isVisible());
    doc.okButton()->click();
    // The Return typed inside the document becomes CR LF in the result.
    QCOMPARE(doc.result(), QString("one\r\ntwo"));
  }

  void listIsPickOnly() {
    frmInputList list;
    list.setItems({"Red", "Green", "Blue"});
    list.show();
    auto* combo = list.findChild<QComboBox*>("Combo1");
    QCOMPARE(combo->count(), 3);
    // The list starts with no item chosen.
    QCOMPARE(combo->currentIndex(), -1);
    QTest::keyClicks(combo, "G");
    QCOMPARE(combo->currentIndex(), -1);  // typed keys choose nothing
    list.okButton()->click();
    // OK with nothing chosen gives an empty result.
    QCOMPARE(list.result(), QString());
    frmInputList again;
    again.setItems({"Red", "Green"});
    again.show();
    // Setting the current index directly stands for picking "Green" from the drop-down.
    again.list()->setCurrentIndex(1);
    again.okButton()->click();
    QCOMPARE(again.result(), QString("Green"));
  }

  void orderingButtonsResetAndHeight() {
    frmInputOrder order;
    order.setItems({"first", "second", "third"});
    order.show();
    QCOMPARE(labelOf(&order, "lblTitle")->text(), QString("Place these items in order"));
    // Three items give (2300 + 2 * 390) / 15 = 3080 / 15. Integer division turns this into 205
    // pixels.
    QCOMPARE(order.height(), (2300 + 2 * 390) / 15);
    const QList<QPushButton*> chk = orderButtons(&order);
    QVERIFY(chk[2]->isVisible());
    // Only three items were set, so the fourth button is hidden.
    QVERIFY(!chk[3]->isVisible());
    // Clicking item 1 and then item 0 numbers them 1 and 2, disables each clicked button and moves
    // the counter to 2.
    chk[1]->click();
    chk[0]->click();
    QVERIFY(!chk[0]->isEnabled());
    QCOMPARE(orderLabel(&order, 1)->text(), QString("1"));
    QCOMPARE(orderLabel(&order, 0)->text(), QString("2"));
    QCOMPARE(labelOf(&order, "lblCounter")->text(), QString("2"));
    // Reset enables and unchecks every button, clears each number and sets the counter back to 0.
    order.findChild<QPushButton*>("cmdReset")->click();
    for (int i = 0; i < 3; ++i) {
      QVERIFY(chk[i]->isEnabled());
      QVERIFY(!chk[i]->isChecked());
      QCOMPARE(orderLabel(&order, i)->text(), QString());
    }
    QCOMPARE(labelOf(&order, "lblCounter")->text(), QString("0"));
    chk[1]->click();
    chk[0]->click();
    chk[2]->click();
    // The clicks went to items 1, 0 and 2. The string gives each item's place in item order, each
    // with a leading space: item 0 came second, item 1 first and item 2 third, which gives " 2 1
    // 3".
    QCOMPARE(labelOf(&order, "lblOrderString")->text(), QString(" 2 1 3"));
    order.okButton()->click();
    QCOMPARE(order.result(), QString(" 2 1 3"));
  }

  void placementSlotAndDefaultTitle() {
    WindowPlacements placements;
    // Dividing the twips by 15 gives pixels: left 150 becomes 10, top 300 becomes 20, width 6000
    // becomes 400 and height 3000 becomes 200. This is the position and size checked below.
    placements.slot(6) = {300, 150, 6000, 3000};  // top, left, width, height in twips
    dialogSettings().placements = &placements;
    dialogSettings().defaultTitle = [] { return std::string("Quiz Title"); };
    frmaMsgBox box;
    box.show();
    QCOMPARE(box.pos(), QPoint(10, 20));
    QCOMPARE(box.size(), QSize(400, 200));
    QCOMPARE(labelOf(&box, "lblTitle")->text(), QString("Quiz Title"));  // an empty title takes the default
    frmInputOrder order;
    // The ordering window takes the default title without being shown. Its fixed heading from the
    // earlier case does not appear here.
    QCOMPARE(labelOf(&order, "lblTitle")->text(), QString("Quiz Title"));
  }

  // A window with no title of its own shows the test's title (or, before a test is known, what
  // it is for) in its strip and to the window manager, never a blank or the program's name; the
  // window's own title stays empty for the script and the transcript.
  void untitledWindowsShowTheTestTitle() {
    {
      frmaMsgBox box;
      box.show();
      // With no test title set, the strip and the window manager both show "Message".
      QCOMPARE(labelOf(&box, "lblTitle")->text(), QString("Message"));
      QCOMPARE(box.windowTitle(), QString("Message"));
    }
    dialogSettings().testTitle = [] { return std::string("Biology 101 "); };
    frmaMsgBox box;
    box.show();
    // The trailing blank of the test title is trimmed away.
    QCOMPARE(labelOf(&box, "lblTitle")->text(), QString("Biology 101"));
    QCOMPARE(box.windowTitle(), QString("Biology 101"));
    // title() reports only the window's own title, which stays empty while the test title is
    // shown.
    QCOMPARE(box.title(), QString());
    box.setTitle("Alert");
    QCOMPARE(box.windowTitle(), QString("Alert"));
    QCOMPARE(box.title(), QString("Alert"));
    // Setting an empty title falls back to the test title again.
    box.setTitle("");
    QCOMPARE(labelOf(&box, "lblTitle")->text(), QString("Biology 101"));
    QCOMPARE(box.title(), QString());
  }

  void messageCuePlaysWhenTheWindowOpens() {
    testing::TempFolder folder;
    { std::ofstream(folder.file("msg.wav")) << "RIFF"; }
    testing::FakePlatform platform;
    dialogSettings().platform = &platform;
    dialogSettings().soundFolder = folder.str();
    frmQuestion q;
    q.show();
    // The fake platform records the sounds it is asked to play, and showing the question plays
    // exactly one.
    QCOMPARE(platform.sounds.size(), size_t(1));
  }

  void sharedPromptsRetryThroughTheRealWindows() {
    // Not a replay: the windows open modally; the test answers them as a student would.
    QtPrompts prompts;
    PromptValues values;
    // This first answer presses OK with the entry empty, which makes the operation refuse the
    // answer.
    answerNext([](QDialog* d) {
      QCOMPARE(d->objectName(), QString("frmInput"));
      d->findChild<QPushButton*>("cmdOK")->click();  // nothing entered
    });
    // Each later answer is scheduled after a delay so that it fires while the next window is the
    // visible one. At 50 ms it is the refusal message, and at 100 ms it is the entry asked again.
    QTimer::singleShot(50, [] {
      answerNext([](QDialog* d) {
        QCOMPARE(d->objectName(), QString("frmaMsgBox"));
        QCOMPARE(d->findChild<QPlainTextEdit*>("lblMessage")->toPlainText(),
                 QString("Nothing was entered. Please try again."));
        QCOMPARE(d->findChild<QLabel*>("lblTitle")->text(), QString("Invalid Entry"));
        d->findChild<QPushButton*>("cmdOK")->click();
      });
    });
    QTimer::singleShot(100, [] {
      answerNext([](QDialog* d) {
        d->findChild<QLineEdit*>("Text1")->setText("Ada");
        d->findChild<QPushButton*>("cmdOK")->click();
      });
    });
    // runInputOperation keeps asking until it gets an answer. The refusal message and the entry
    // asked again come in between, and the typed name is what it finally returns.
    QCOMPARE(QString::fromStdString(runInputOperation(prompts, values, "String", "Your name?", "Name")), QString("Ada"));
  }
};

// QTEST_MAIN builds the QApplication that the widgets need and then runs the slots.
QTEST_MAIN(PromptDialogsTest)
#include "prompt_dialogs_test.moc"
