// The launcher's window with the keyboard: the test chooser and the count choice ignore keys
// (no typed letter or arrow changes the choice), but Tab and Shift+Tab still move the focus on,
// so that a student working with the keyboard is never held in either of them.
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "launcher/ui/frm2.h"
#include "launcher/launcher_fixture.h"

using namespace quiz;
using namespace quiz::testing;

class LauncherWindowKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void choosersIgnoreKeysButLetTheFocusMoveOn() {
    LauncherRig rig;
    writeTestList(rig.dir.str(), {"First test", "Second test"});
    writeTestFolder(rig.dir.str(), 1, {"Alpha"});
    writeTestFolder(rig.dir.str(), 2, {"Beta"});
    launcher::Launcher model = rig.make();
    ui::Frm2 window(model, "");
    window.start();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    for (const char* name : {"lstTestList", "cmbNumOfQuestions"}) {
      auto* chooser = window.findChild<QComboBox*>(name);
      QVERIFY(chooser);
      if (QString(name) == "cmbNumOfQuestions") window.showPanel(launcher::LauncherView::Panel::Categories);
      QVERIFY2(chooser->isVisible(), name);
      const int before = chooser->currentIndex();
      chooser->setFocus(Qt::OtherFocusReason);
      QTRY_COMPARE(QApplication::focusWidget(), chooser);
      QTest::keyClick(chooser, Qt::Key_Down);
      QTest::keyClick(chooser, Qt::Key_S);
      QCOMPARE(chooser->currentIndex(), before);

      QTest::keyClick(chooser, Qt::Key_Tab);
      QVERIFY2(QApplication::focusWidget() != chooser, name);
      chooser->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(chooser, Qt::Key_Backtab, Qt::ShiftModifier);
      QVERIFY2(QApplication::focusWidget() != chooser, name);
    }
  }
};

QTEST_MAIN(LauncherWindowKeysTest)
#include "window_keys_test.moc"
