// The preparation's windows driven by their controls: the question count window, the login window
// and the backdrop with its splash panel.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "delivery/student_login.h"
#include "delivery/ui/backdrop_parts.h"
#include "delivery/ui/frm_background.h"
#include "delivery/ui/frm_login.h"
#include "delivery/ui/frm_nquestions.h"
#include "support/fakes.h"
#include "common/ui/dialog_settings.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {
// Labels that share an object name are told apart by their "index" property. The first label with
// the wanted index is returned, or nullptr when none has it.
QLabel* indexed(QWidget* w, const char* name, int index) {
  for (QLabel* l : w->findChildren<QLabel*>(name))
    if (l->property("index").toInt() == index) return l;
  return nullptr;
}

// The fixture holds Ann/pw DENY, then Ann/pw PERMIT, then Cy/cy DONE.
void copyStudents(const TempFolder& folder) {
  std::filesystem::copy_file(std::string(QUIZ_FIXTURES_DIR) + "/student-permit-after-deny/student.dat",
                             folder.file("student.dat"));
}
}  // namespace

class PreparationWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // Resets the shared dialog settings before each test, so a placement set by one test does not
  // reach the next.
  void init() { dialogSettings() = DialogSettings{}; }

  // The combo holds All followed by 1 to 20, which makes 21 items. It starts on All and ignores
  // typed keys. OK with All yields the total as "20", while index 5 yields " 5" with the leading
  // space its list item has.
  void countWindowOffersAllThenEachNumber() {
    frmNQuestions window("Sample Test", 20);
    window.show();
    QCOMPARE(window.objectName(), QString("frmNQuestions"));
    QCOMPARE(window.findChild<QLabel*>("lblTitle")->text(), QString("Sample Test"));
    QVERIFY(window.findChild<QLabel*>("lblTitleBar"));
    QCOMPARE(window.findChild<QPlainTextEdit*>("lblMessage")->toPlainText(),
             QString("This test has a total of 20 questions available. Please select from the selector box how many "
                     "of these questions you would like to take during this session."));
    auto* combo = window.findChild<QComboBox*>("Combo1");
    QCOMPARE(combo->count(), 21);
    QCOMPARE(combo->currentText(), QString("All"));
    QCOMPARE(combo->itemText(20), QString(" 20"));
    QTest::keyClicks(combo, "5");
    QCOMPARE(combo->currentText(), QString("All"));  // typing is ignored
    QCOMPARE(window.findChild<QPushButton*>("cmdOK")->text(), QString("&OK"));
    window.okButton()->click();
    QCOMPARE(QString::fromStdString(window.result()), QString("20"));

    frmNQuestions five("T", 50);
    five.show();
    five.choices()->setCurrentIndex(5);
    five.okButton()->click();
    QCOMPARE(QString::fromStdString(five.result()), QString(" 5"));
  }

  // Slot 7 has only its second field set, to 150, and the window is expected at (10, 0).
  void countWindowPlacementSlotSeven() {
    WindowPlacements placements;
    placements.slot(7) = {0, 150, 0, 0};  // only a left: the window is placed, not centred
    dialogSettings().placements = &placements;
    frmNQuestions window("T", 3);
    window.show();
    QCOMPARE(window.pos(), QPoint(10, 0));
  }

  // The third argument picks the flash variant, which has its own control names and speaks of
  // flashcards; OK with All still returns 7.
  void flashCountWindowHasItsOwnNames() {
    frmNQuestions window("Cards", 7, true);
    window.show();
    QCOMPARE(window.findChild<QLabel*>("Label6")->text(), QString("Cards"));
    QVERIFY(window.findChild<QLabel*>("Label2"));
    QVERIFY(window.findChild<QPlainTextEdit*>("Label4")->toPlainText().startsWith("There are a total of 7 flashcards"));
    QVERIFY(window.findChild<QPushButton*>("Command1"));
    window.okButton()->click();
    QCOMPARE(QString::fromStdString(window.result()), QString("7"));
  }

  // First checks the label texts, the masked password box and the default Login button. A name
  // typed in the wrong case, and then the DONE student, are each refused under the title Access
  // Denied while the window stays open. Return in the password box then triggers the default
  // button for Ann. The window hides, and her second entry becomes ONLINE at q-1.
  void loginWindowTextsAndRefusals() {
    TempFolder folder;
    copyStudents(folder);
    FakePrompts prompts;
    frmLogin window(folder.str(), "Network Exam", prompts);
    window.show();
    QCOMPARE(indexed(&window, "Label1", 0)->text(), QString("Network Test Login"));
    QCOMPARE(window.findChild<QLabel*>("Label10")->text(), QString("Name and Password required ..."));
    QCOMPARE(indexed(&window, "Label2", 2)->text(), QString("Please Enter your Name and Password"));
    QCOMPARE(indexed(&window, "Label2", 0)->text(), QString("Network Exam"));
    QCOMPARE(indexed(&window, "Label2", 1)->text(), QString("Name"));
    QCOMPARE(indexed(&window, "Label2", 3)->text(), QString("Password"));
    QCOMPARE(window.findChild<QLabel*>("Label7")->text(), QString("Name and Password Fields are Case-sensitive"));
    QCOMPARE(window.findChild<QLabel*>("Label8")->text(), QString("Client Release 4.3.0"));
    QCOMPARE(window.findChild<QLineEdit*>("Text2")->echoMode(), QLineEdit::Password);
    QCOMPARE(window.loginButton()->text(), QString("&Login"));
    QVERIFY(window.loginButton()->isDefault());
    QCOMPARE(window.cancelButton()->text(), QString("&Cancel"));
    QCOMPARE(window.closeMark()->toolTip(), QString(" Close "));

    QTest::keyClicks(window.nameBox(), "ann");
    QTest::keyClicks(window.passwordBox(), "pw");
    window.loginButton()->click();
    QVERIFY(window.isVisible());
    QCOMPARE(prompts.shown.back().message, std::string("Unrecognized User/Password"));
    QCOMPARE(prompts.shown.back().title, std::string("Access Denied"));

    window.nameBox()->setText("Cy");
    window.passwordBox()->setText("cy");
    window.loginButton()->click();
    QCOMPARE(prompts.shown.back().message, std::string("You have already taken this test."));

    window.nameBox()->setText("Ann");
    window.passwordBox()->setText("pw");
    QTest::keyClick(window.passwordBox(), Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.cancelled());
    QCOMPARE(QString::fromStdString(window.studentName()), QString("Ann"));
    const auto entries = StudentFile::inFolder(folder.str()).entries();
    QCOMPARE(QString::fromStdString((*entries)[1].state), QString("ONLINE"));
    QCOMPARE(QString::fromStdString((*entries)[1].progress), QString("q-1"));
  }

  // Escape does not close the window. The Cancel button marks it cancelled with /CANCEL/ as the
  // name, and a click on the close mark also cancels. Neither shows a prompt.
  void loginCancelAndCloseMark() {
    TempFolder folder;
    copyStudents(folder);
    FakePrompts prompts;
    frmLogin cancel(folder.str(), "T", prompts);
    cancel.show();
    QTest::keyClick(&cancel, Qt::Key_Escape);
    QVERIFY(cancel.isVisible());
    cancel.cancelButton()->click();
    QVERIFY(cancel.cancelled());
    QCOMPARE(QString::fromStdString(cancel.studentName()), QString("/CANCEL/"));
    frmLogin close(folder.str(), "T", prompts);
    close.show();
    QTest::mouseClick(close.closeMark(), Qt::LeftButton);
    QVERIFY(close.cancelled());
    QVERIFY(prompts.shown.empty());
  }

  // student.dat is a directory, so reading it fails. The window stays open and shows a prompt
  // titled kStudentSyncTitle rather than a refusal.
  void loginWithAnUnreadableStudentFileAsksToRetry() {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("student.dat"));
    FakePrompts prompts;
    frmLogin window(folder.str(), "T", prompts);
    window.show();
    window.nameBox()->setText("Ann");
    window.passwordBox()->setText("pw");
    window.loginButton()->click();
    QVERIFY(window.isVisible());
    QCOMPARE(prompts.shown.back().title, std::string(kStudentSyncTitle));
  }

  // The backdrop's boxes, progress bar and raised edge, drawn by hand: their colours where they
  // show, and the box's own colour where a script reads it.
  void backdropPartsDrawTheirColours() {
    // Renders the widget with grab and reads one pixel from the image.
    const auto pixel = [](QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); };
    // The second colour is the outline on the outer pixels. The first fills the inside and is also
    // the palette background.
    OutlinedBox box(QColor(236, 239, 243), QColor(43, 58, 79), nullptr);
    box.resize(40, 20);
    QCOMPARE(pixel(box, 0, 0), QColor(43, 58, 79));
    QCOMPARE(pixel(box, 39, 19), QColor(43, 58, 79));
    QCOMPARE(pixel(box, 1, 1), QColor(236, 239, 243));
    QCOMPARE(box.palette().color(box.backgroundRole()), QColor(236, 239, 243));

    // A 102-pixel bar has 100 pixels inside its border. Range 1 to 5 at value 3 is (3-1)/(5-1),
    // half done, so the fill reaches about x 50: x 49 is filled and x 52 is not. Row 0 is the
    // border's own colour, and value 1 leaves the bar empty.
    FlatProgressBar bar;
    bar.resize(102, 10);
    bar.setRange(1, 5);
    bar.setValue(3);  // half done
    QCOMPARE(pixel(bar, 10, 5), QColor(245, 196, 0));
    QCOMPARE(pixel(bar, 49, 5), QColor(245, 196, 0));
    QCOMPARE(pixel(bar, 52, 5), QColor(12, 22, 38));
    QCOMPARE(pixel(bar, 50, 0), QColor(70, 90, 120));
    bar.setValue(1);  // nothing done
    QCOMPARE(pixel(bar, 10, 5), QColor(12, 22, 38));

    // The light edge is on the left and top, the grey shadow on the right and bottom.
    RaisedEdge edge;
    edge.resize(30, 20);
    QCOMPARE(pixel(edge, 0, 10), QColor(Qt::white));
    QCOMPARE(pixel(edge, 15, 1), QColor(Qt::white));
    QCOMPARE(pixel(edge, 29, 10), QColor(105, 105, 105));
    QCOMPARE(pixel(edge, 15, 18), QColor(105, 105, 105));
    QCOMPARE(pixel(edge, 29, 19), QColor(105, 105, 105));  // the shadow's corner is square
  }

  void backdropPanelShowsProgress() {
    TempFolder folder;
    // loadSplash returns nothing for a missing file, and for the 300x200 BMP it reports a width of
    // 300 * 15.
    QImage splash(300, 200, QImage::Format_RGB32);
    splash.fill(Qt::darkCyan);
    QVERIFY(splash.save(QString::fromStdString(folder.file("splash.bmp"))));
    frmBackground window;
    window.showWindow();
    window.setAppTitle("Sample App ");
    window.setPanelVisible(false);
    QVERIFY(!window.loadSplash(folder.file("splash.gif")));  // missing: skipped
    const auto size = window.loadSplash(folder.file("splash.bmp"));
    QVERIFY(size);
    QCOMPARE(size->width, 300 * 15);
    window.layoutPanel(layoutSplashPanel(size, true, window.windowSize(), window.messageBoxSize()));
    window.beginAssembly();
    window.message("Making Test:  40% done");
    window.bar(2, 5);
    auto* panel = window.findChild<QFrame*>("picMsgBox");
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->size(), QSize(330, 200));  // the message box is wider than the picture
    QCOMPARE(window.findChild<QLabel*>("lblAppTitle")->text(), QString("Sample App "));
    QCOMPARE(window.findChild<QLabel*>("lblMessage")->text(), QString("Making Test:  40% done"));
    auto* bar = window.findChild<QProgressBar*>("ProgressBar1");
    // The bar widget is updated after bar() returns, so this waits until the new range appears;
    // the minimum and value are then already set.
    QTRY_COMPARE(bar->maximum(), 5);
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->value(), 2);
    // Progress that comes faster than the screen shows it: the last value is shown within a frame
    // period, without a paint for each.
    window.bar(0, 0);  // a step with nothing to do
    window.message("Shuffling Answers");
    window.bar(3, 7);
    QTRY_COMPARE(bar->maximum(), 7);
    QCOMPARE(bar->value(), 3);
    QCOMPARE(window.findChild<QLabel*>("lblMessage")->text(), QString("Shuffling Answers"));
    // Once the last step has nothing to do, the bar settles with a maximum of 1.
    window.bar(0, 0);
    QTRY_COMPARE(bar->maximum(), 1);
    // The other backdrop parts exist under their names: a label carrying the text shown, 24
    // userLabel labels, a single-shot PauseTimer and WebBrowser1.
    QCOMPARE(window.findChild<QLabel*>("lblFMBack")->text(), QString("formmain backcolor"));
    QCOMPARE(window.findChildren<QLabel*>("userLabel").size(), 24);
    QVERIFY(window.findChild<QTimer*>("PauseTimer")->isSingleShot());
    QVERIFY(window.findChild<QWidget*>("WebBrowser1"));
    // Ending the preparation hides the splash panel.
    window.endPreparation();
    QVERIFY(!panel->isVisible());
  }
};

QTEST_MAIN(PreparationWindowsTest)
#include "preparation_windows_test.moc"
