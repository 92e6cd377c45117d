// The text-size control: 16 at the top, 6 at the bottom; every way of stepping it upward enlarges
// the text.
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include "examrun/ui/text_size_bar.h"

using quiz::ui::TextSizeBar;

namespace {

// The bar's own controls, where its style draws them.
QPoint centreOf(TextSizeBar& bar, QStyle::SubControl control) {
  QStyleOptionSlider o;
  o.initFrom(&bar);
  o.orientation = Qt::Vertical;
  o.minimum = bar.minimum();
  o.maximum = bar.maximum();
  o.sliderPosition = bar.sliderPosition();
  o.sliderValue = bar.value();
  o.singleStep = bar.singleStep();
  o.pageStep = bar.pageStep();
  o.upsideDown = bar.invertedAppearance();
  o.subControls = QStyle::SC_All;
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, control, &bar).center();
}

void turnWheel(TextSizeBar& bar, int delta) {
  QWheelEvent wheel(QPointF(5, 20), bar.mapToGlobal(QPointF(5, 20)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&bar, &wheel);
}

}  // namespace

class TextSizeBarTest : public QObject {
  Q_OBJECT
 private slots:
  void everyUpwardStepEnlarges() {
    TextSizeBar bar;
    bar.setRange(6, 16);
    bar.setValue(10);
    bar.resize(17, 90);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    QTest::mouseClick(&bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarSubLine));  // top arrow
    QCOMPARE(bar.value(), 11);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarAddLine));  // bottom arrow
    QTest::mouseClick(&bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarAddLine));
    QCOMPARE(bar.value(), 9);
    QTest::keyClick(&bar, Qt::Key_Up);
    QCOMPARE(bar.value(), 10);
    QTest::keyClick(&bar, Qt::Key_Down);
    QCOMPARE(bar.value(), 9);
    turnWheel(bar, 120);
    QCOMPARE(bar.value(), 10);
    turnWheel(bar, -120);
    QCOMPARE(bar.value(), 9);
    // The largest size is at the top: the handle sits above the middle at a large size.
    bar.setValue(15);
    QVERIFY(centreOf(bar, QStyle::SC_ScrollBarSlider).y() < bar.height() / 2);
    // The ends hold.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&bar, Qt::Key_Up);
    QCOMPARE(bar.value(), 16);
    for (int i = 0; i < 15; ++i) QTest::keyClick(&bar, Qt::Key_Down);
    QCOMPARE(bar.value(), 6);
  }
};

QTEST_MAIN(TextSizeBarTest)
#include "text_size_bar_test.moc"
