// The flat command button: the skin cell drawn in every state, its events, the access key, and
// that the drawn corners are the chosen cell's own pixels at both pixel densities.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>

#include "controls/xpcmdbutton.h"

using quiz::controls::XpCmdButton;

class XpCmdButtonTest : public QObject {
  Q_OBJECT

 private:
  // The strip as the button loads it, at scale s.
  static QImage strip(int s) {
    // Picks the @2x strip at scale 2 and converts it to the premultiplied format that render()
    // draws into, so pixels compare directly.
    return QImage(s == 2 ? ":/controls/xpcmdbutton@2x.png" : ":/controls/xpcmdbutton.png")
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  // Equal up to the rounding of a scaled blit (one step per channel).
  static bool near(QRgb a, QRgb b) {
    // Each of the four channels may differ by up to 2.
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2 &&
           std::abs(qAlpha(a) - qAlpha(b)) <= 2;
  }
  static QImage render(XpCmdButton& b, qreal dpr) {
    // The image holds device pixels, e.g. 240 x 60 for a 120 x 30 button at ratio 2. The ratio
    // lets the widget paint in logical coordinates.
    QImage image(b.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // The image starts transparent, and with only DrawChildren no window background is painted, so
    // untouched pixels keep alpha 0.
    image.fill(Qt::transparent);
    b.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

 private slots:
  // A disabled button shows the Disabled cell whatever its state.
  void stateChoosesCell_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("cell");
    QTest::newRow("enabled, state 0") << true << 0 << int(XpCmdButton::Normal);
    QTest::newRow("enabled, state 1") << true << 1 << int(XpCmdButton::Default);
    QTest::newRow("disabled, state 0") << false << 0 << int(XpCmdButton::Disabled);
    QTest::newRow("disabled, state 1") << false << 1 << int(XpCmdButton::Disabled);
  }
  void stateChoosesCell() {
    QFETCH(bool, enabled);
    QFETCH(int, state);
    QFETCH(int, cell);
    XpCmdButton b("&Next", nullptr);
    b.setState(state);
    // The state is set before disabling, so re-enabling must bring back the cell of that state.
    b.setEnabled(enabled);
    QCOMPARE(int(b.cell()), cell);
    // Re-enabling goes back to the cell of the state.
    b.setEnabled(true);
    QCOMPARE(int(b.cell()), state == 1 ? int(XpCmdButton::Default) : int(XpCmdButton::Normal));
  }

  void drawsTheChosenCellsCorners_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("density 1") << 1.0;
    QTest::newRow("density 2") << 2.0;
  }
  void drawsTheChosenCellsCorners() {
    QFETCH(qreal, dpr);
    const int s = dpr > 1.5 ? 2 : 1;
    const QImage skin = strip(s);
    QVERIFY(!skin.isNull());
    // The strip holds five 18 x 21 cells side by side, doubled at scale 2 to 180 x 42.
    QCOMPARE(skin.size(), QSize(5 * 18 * s, 21 * s));
    XpCmdButton b("OK", nullptr);
    b.resize(120, 30);
    // Cells 0, 2 and 4 are reached as enabled in state 0, as disabled, and as enabled in state 1.
    // The cell check below confirms each.
    for (int cell : {0, 2, 4}) {
      // Neighbouring cells differ at the corners, so a wrong cell cannot pass.
      QVERIFY(!near(skin.pixel(cell * 18 * s + 1 * s, 1 * s), skin.pixel(((cell + 1) % 5) * 18 * s + 1 * s, 1 * s)) ||
              !near(skin.pixel(cell * 18 * s + 16 * s, 19 * s), skin.pixel(((cell + 1) % 5) * 18 * s + 16 * s, 19 * s)));
      b.setEnabled(cell != 2);
      b.setState(cell == 4 ? 1 : 0);
      QCOMPARE(int(b.cell()), cell);
      const QImage drawn = render(b, dpr);
      // The 3 x 3 corners are copied unstretched: top left and bottom right are the cell's own.
      for (int y = 0; y < 3 * s; ++y)
        for (int x = 0; x < 3 * s; ++x) {
          // Cell n starts at n * 18 * s in the strip, so cell 2 begins at x 72 at scale 2. The
          // bottom-right corner is the cell's last three logical pixels, at offsets 15 across and
          // 18 down.
          QVERIFY2(near(drawn.pixel(x, y), skin.pixel(cell * 18 * s + x, y)),
                   qPrintable(QString("cell %1 at %2,%3: %4 vs %5").arg(cell).arg(x).arg(y).arg(drawn.pixel(x, y), 0, 16).arg(skin.pixel(cell * 18 * s + x, y), 0, 16)));
          QVERIFY(near(drawn.pixel(drawn.width() - 3 * s + x, drawn.height() - 3 * s + y),
                       skin.pixel(cell * 18 * s + 15 * s + x, 18 * s + y)));
        }
      // Outside the rounded corner the button is transparent (it sits on any backdrop).
      QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
    }
  }

  // A large bold caption covers enough pixels to sample its colours.
  void disabledCaptionIsGrey() {
    XpCmdButton b("MMMMMM", nullptr);
    b.resize(160, 30);
    QFont f = b.font();
    f.setPixelSize(20);
    f.setBold(true);
    b.setFont(f);
    auto captionColours = [&] {
      QSet<QRgb> colours;
      // Each pixel is converted to RGB32 and masked to 24 bits, so only colour is compared, not
      // alpha.
      const QImage image = render(b, 1.0).convertToFormat(QImage::Format_RGB32);
      const QRect r = b.captionRect();
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
      return colours;
    };
    // Enabled text includes pure black, while disabled text shows the disabled colour and no
    // black.
    QVERIFY(captionColours().contains(qRgb(0, 0, 0) & 0xFFFFFF));
    b.setEnabled(false);
    const QSet<QRgb> grey = captionColours();
    QVERIFY(grey.contains(XpCmdButton::disabledCaptionColour().rgb() & 0xFFFFFF));
    QVERIFY(!grey.contains(qRgb(0, 0, 0) & 0xFFFFFF));
  }

  // A shown window is needed so that pointer moves deliver enter and leave events.
  void pointerHoverPressAndLeave() {
    QWidget window;
    window.resize(300, 100);
    auto* b = new XpCmdButton("Go", &window);
    b->setGeometry(10, 10, 100, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy moves(b, &XpCmdButton::MouseMove), outs(b, &XpCmdButton::MouseOut), clicks(b, &XpCmdButton::Click),
        downs(b, &XpCmdButton::MouseDown), ups(b, &XpCmdButton::MouseUp);

    QTest::mouseMove(b, QPoint(50, 15));
    // QTRY_COMPARE keeps polling until the hover cell shows, as it follows the pointer's events.
    QTRY_COMPARE(int(b->cell()), int(XpCmdButton::Hover));
    QVERIFY(b->hovering());
    QCOMPARE(moves.count(), 1);
    QTest::mouseMove(b, QPoint(60, 15));  // a second move over it raises nothing new
    QCOMPARE(moves.count(), 1);

    // A press shows the Pressed cell and raises MouseDown. A release inside raises MouseUp and
    // Click.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 15));
    QCOMPARE(int(b->cell()), int(XpCmdButton::Pressed));
    QCOMPARE(downs.count(), 1);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(50, 15));
    QCOMPARE(ups.count(), 1);
    QCOMPARE(clicks.count(), 1);

    // The pointer leaves: MouseOut once and the normal look.
    QTest::mouseMove(&window, QPoint(250, 80));
    QTRY_COMPARE(outs.count(), 1);
    QVERIFY(!b->hovering());
    // Either resting cell is accepted, as a focused button shows Default.
    QVERIFY(b->cell() == XpCmdButton::Normal || b->cell() == XpCmdButton::Default);
  }

  // The release at x 150 lies outside the 100-wide button, so there is no Click and the cell
  // returns to Normal.
  void pressReleasedOutsideIsNoClick() {
    XpCmdButton b("Go", nullptr);
    b.resize(100, 30);
    QSignalSpy clicks(&b, &XpCmdButton::Click);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(150, 10));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(int(b.cell()), int(XpCmdButton::Normal));
  }

  void focusLook() {
    QWidget window;
    auto* a = new XpCmdButton("A", &window);
    auto* b = new XpCmdButton("B", &window);
    b->move(0, 40);
    window.show();
    // Focus needs an active window. The focused button shows Default, and the one losing focus
    // goes back to Normal.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    a->setFocus();
    QTRY_COMPARE(int(a->cell()), int(XpCmdButton::Default));
    b->setFocus();
    QTRY_COMPARE(int(b->cell()), int(XpCmdButton::Default));
    QCOMPARE(int(a->cell()), int(XpCmdButton::Normal));
  }

  // The access letter matches in either case. && is a literal ampersand, so R&&D has no access
  // key.
  void accessKey_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("&Next, n") << "&Next" << "n" << 1;
    QTest::newRow("&Next, N") << "&Next" << "N" << 1;
    QTest::newRow("&Next, x") << "&Next" << "x" << 0;
    QTest::newRow("Sa&ve, v") << "Sa&ve" << "v" << 1;
    QTest::newRow("no access key") << "Next" << "n" << 0;
    QTest::newRow("&& is no access key") << "R&&D" << "d" << 0;
  }
  void accessKey() {
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(int, clicks);
    XpCmdButton b(caption, nullptr);
    QSignalSpy clicked(&b, &XpCmdButton::Click), keyUps(&b, &XpCmdButton::KeyUp);
    // Turns the letter into its Qt key by its offset from Key_A: "v" is 21 past A, giving Key_V.
    const Qt::Key code = Qt::Key(Qt::Key_A + (key.toUpper()[0].unicode() - 'A'));
    QTest::keyPress(&b, code, {}, -1);
    QCOMPARE(clicked.count(), 0);  // the click comes on release
    // The release is built by hand so that it carries the letter as its text. KeyUp is raised in
    // every row.
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, key);
    QApplication::sendEvent(&b, &release);
    QCOMPARE(keyUps.count(), 1);
    QCOMPARE(clicked.count(), clicks);
  }

  // Alt with the letter on the window clicks the button that owns that access key, even while
  // another button has focus. Once that button is disabled, it no longer does.
  void systemAccessPress() {
    QWidget window;
    auto* b = new XpCmdButton("&Launch", &window);
    auto* other = new XpCmdButton("Other", &window);
    other->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy clicked(b, &XpCmdButton::Click);
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
    b->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
  }
};

// QTEST_MAIN supplies main with an application object. The .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(XpCmdButtonTest)
#include "xpcmdbutton_test.moc"
