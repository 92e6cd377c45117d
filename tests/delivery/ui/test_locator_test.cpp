/*
 * Drives the Test Locator window through Qt Test, with real temporary folders on disk. The OK
 * button and testFile() follow the most recent folder scan. When no test file is found, or the
 * choice is cancelled, testFile() reads "/NONE/". Escape and a click on the close label both
 * cancel, even after a good folder was chosen. One case checks that the controls can be found by
 * their object names and carry their captions.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "delivery/ui/frm_get_test_path.h"
#include "support/fakes.h"

using quiz::testing::TempFolder;
using quiz::ui::frmGetTestPath;

class TestLocatorTest : public QObject {
  Q_OBJECT
 private slots:
  void okFollowsTheFolderScan() {
    TempFolder withTest, without;
    // The temporary ofstream writes one byte and closes at the end of the statement, so the file
    // is on disk before the window scans the folder.
    std::ofstream(withTest.file("Test.DAT")) << "x";
    frmGetTestPath window(withTest.str(), false);
    window.show();
    QCOMPARE(window.windowTitle(), QString("Test Locator"));
    QVERIFY(!window.okButton()->isEnabled());
    window.chooseFolder(QString::fromStdString(withTest.str()));
    QVERIFY(window.okButton()->isEnabled());
    QCOMPARE(QString::fromStdString(window.testFile()), QString::fromStdString(withTest.file("Test.DAT")));
    // Switching to a folder without a test file disables OK again and clears the path, so an
    // earlier success does not linger.
    window.chooseFolder(QString::fromStdString(without.str()));
    QVERIFY(!window.okButton()->isEnabled());
    QCOMPARE(QString::fromStdString(window.testFile()), QString("/NONE/"));
  }

  void controlsCarryTheirNames() {
    TempFolder dir;
    frmGetTestPath window(dir.str(), false);
    // In Qt button text the "&" marks the mnemonic letter, which gives Alt+O and Alt+C.
    QCOMPARE(window.findChild<QPushButton*>("cmdOK")->text(), QString("&OK"));
    QCOMPARE(window.findChild<QPushButton*>("Command2")->text(), QString("&Cancel"));
    QCOMPARE(window.findChild<QLabel*>("lblClose")->toolTip(), QString(" Close "));
    QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("Test Locator"));
  }

  void cancelAndCloseEndTheChoice() {
    TempFolder dir;
    // A lowercase name is still found by the scan, as the enabled OK button in the Escape case
    // shows for the same file.
    std::ofstream(dir.file("test.dat")) << "x";
    frmGetTestPath window(dir.str(), false);
    window.show();
    window.chooseFolder(QString::fromStdString(dir.str()));
    QTest::mouseClick(window.findChild<QLabel*>("lblClose"), Qt::LeftButton);
    QVERIFY(window.cancelled());
    QCOMPARE(QString::fromStdString(window.testFile()), QString("/NONE/"));
  }

  void escapeIsCancel() {
    TempFolder dir;
    std::ofstream(dir.file("test.dat")) << "x";
    frmGetTestPath window(dir.str(), false);
    window.show();
    window.chooseFolder(QString::fromStdString(dir.str()));
    QVERIFY(window.okButton()->isEnabled());
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(window.cancelled());
    QCOMPARE(QString::fromStdString(window.testFile()), QString("/NONE/"));
  }
};

// QTEST_MAIN provides main() with an application object, and the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestLocatorTest)
#include "test_locator_test.moc"
