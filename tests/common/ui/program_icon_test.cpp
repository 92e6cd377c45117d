// The programs' window icon: every size a window manager draws is there and is the picture of
// that size (decoded when asked for, not at start).
#include <QGuiApplication>
#include <QIcon>
#include <QTest>
#include <QWidget>

#include "common/ui/installed_folders.h"

using namespace quiz::ui;

class ProgramIconTest : public QObject {
  Q_OBJECT
 private slots:
  void everySizeIsThere() {
    setProgramIcon();
    QWidget window;  // a window without an icon of its own shows the program's
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    for (int size : {16, 24, 32, 48, 64}) {
      const QImage picture = icon.pixmap(QSize(size, size)).toImage();
      const QImage drawn(QString(":/icon/examrun-%1.png").arg(size));
      QCOMPARE(picture.size(), QSize(size, size));
      QCOMPARE(picture, drawn.convertToFormat(picture.format()));
    }
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
