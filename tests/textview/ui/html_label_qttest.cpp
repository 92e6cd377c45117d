// The HTMLLabel widget offscreen: drawing into its document surface, link hit tests, the
// pointer, scrolling, pictures and procedure links.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "textview/equation.h"
#include "textview/ui/html_label_widget.h"
#include "textview/ui/qt_surface.h"

using quiz::ui::HTMLLabel;

// A window hosting the control, with a public procedure that "VB:" links can call.
class HostWindow : public QWidget {
  Q_OBJECT
 public:
  // The label fills the 320 by 200 window, so its viewport size is known when hit-testing link
  // boxes.
  HostWindow() {
    label = new HTMLLabel(this);
    label->setObjectName("HTMLLabel1");
    label->setGeometry(0, 0, 320, 200);
    resize(320, 200);
  }
  HTMLLabel* label;
  // Arguments of the last ShowPage call, so a test can check what a procedure link passed.
  QStringList received;

 public slots:
  // The link in procedureLinksCallTheHostWindow spells it "showpage" and still reaches this slot.
  void ShowPage(const QString& a, const QString& b) { received = {a, b}; }
};

namespace {

// Link boxes use fractional coordinates; the truncated midpoint is a pixel inside the box for
// mouse events.
QPoint centreOf(const quiz::textview::LinkBox& box) {
  return QPoint(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2));
}

// Counts pixels exactly equal to colour over the whole image.
int countPixels(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}

// Sixty lines separated by <br> make the document taller than the viewport. The first link jumps
// to the anchor at the end.
QString longDocument() {
  QString html = "<html><body><a href='#end'>to the end</a><br>";
  for (int i = 0; i < 60; ++i) html += QString("Line %1 of the explanation<br>").arg(i);
  return html + "<a name='end'>End</a></body></html>";
}

}  // namespace

class HtmlLabelWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void linkIsDrawnHitAndReported() {
    HostWindow host;
    host.label->setEnableAnchors(true);
    host.label->setBackColor(Qt::white);
    host.show();
    host.label->setDocumentHTML("<body bgcolor=white>Read <a href='http://example.org/x' title='More'>the notes</a> now.</body>");
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Layout after assignment gives one box for the single anchor.
    const auto& boxes = host.label->model().currentLayout().linkBoxes;
    QCOMPARE(boxes.size(), size_t{1});
    const QImage& surface = host.label->documentSurface();
    QCOMPARE(surface.size(), host.label->viewport()->size());
    // The link text is drawn in blue inside its box, the rest of the text is not blue.
    int blueInBox = 0;
    // Pixels with strong blue and little red count as link colour.
    for (int y = int(boxes[0].top); y < int(boxes[0].bottom); ++y)
      for (int x = int(boxes[0].left); x < int(boxes[0].right); ++x)
        blueInBox += surface.pixelColor(x, y).blue() > 200 && surface.pixelColor(x, y).red() < 80;
    QVERIFY(blueInBox > 20);
    QVERIFY(countPixels(surface, Qt::black) > 0);

    QWidget* viewport = host.label->viewport();
    const QPoint inside = centreOf(boxes[0]);
    QTest::mouseMove(viewport, inside);
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    // Twenty pixels below the box is outside any link, so the arrow returns.
    QTest::mouseMove(viewport, QPoint(inside.x(), int(boxes[0].bottom) + 20));
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);

    QSignalSpy clicks(host.label, &HTMLLabel::HyperlinkClick);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, inside);
    // The click is reported later, not during mouseClick; the wait catches it.
    QCOMPARE(clicks.count(), 0);  // deferred by the 100 ms timer
    QVERIFY(clicks.wait(1000));
    QCOMPARE(clicks.at(0).at(0).toString(), QString("http://example.org/x"));
  }

  void scrollRangeKeysAndInDocumentLinks() {
    HostWindow host;
    host.label->setEnableAnchors(true);
    host.label->setEnableScroll(true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.label->setDocumentHTML("<body>short</body>");
    QScrollBar* bar = host.label->scrollBar();
    // With scrolling enabled, the bar shows even for short text but is disabled, with maximum 0.
    QVERIFY(bar->isVisible());
    QVERIFY(!bar->isEnabled());
    QCOMPARE(bar->maximum(), 0);

    host.label->setDocumentHTML(longDocument());
    QVERIFY(bar->isEnabled());
    const double bottom = host.label->model().currentLayout().documentBottom;
    const int viewportHeight = host.label->viewport()->height();
    // The maximum counts 10-pixel steps for the document bottom plus 20 beyond the viewport
    // height: bottom 1000 and height 200 give round(820 / 10) = 82. The page step is the viewport
    // height in steps.
    QCOMPARE(bar->maximum(), qRound((bottom + 20 - viewportHeight) / 10));
    QCOMPARE(bar->pageStep(), qRound(viewportHeight / 10.0));
    QCOMPARE(bar->value(), 0);

    const QImage top = host.label->documentSurface().copy();
    QTest::keyClick(host.label->viewport(), Qt::Key_PageDown);
    QCOMPARE(bar->value(), bar->pageStep());
    QVERIFY(host.label->documentSurface() != top);  // redrawn further down
    QTest::keyClick(host.label->viewport(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    bar->setValue(0);
    // Setting the bar's value feeds back into the model's scroll state.
    QCOMPARE(host.label->model().scrollBar().value, 0);

    // "#end" scrolls to the named anchor without raising HyperlinkClick.
    QSignalSpy clicks(host.label, &HTMLLabel::HyperlinkClick);
    const auto& boxes = host.label->model().currentLayout().linkBoxes;
    QTest::mouseClick(host.label->viewport(), Qt::LeftButton, {}, centreOf(boxes[0]));
    // The jump happens at once. The 150 ms wait outlasts the click delay, so the missing signal
    // counts.
    QCOMPARE(bar->value(), bar->maximum());
    QTest::qWait(150);
    QCOMPARE(clicks.count(), 0);
  }

  void procedureLinksCallTheHostWindow() {
    HostWindow host;
    host.label->setEnableAnchors(true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The first link reaches ShowPage with two arguments, the second names a procedure the host
    // lacks.
    host.label->setDocumentHTML("<body><a href=\"VB:showpage('a, b', 2)\">go</a> <a href='VB:missing(1)'>x</a></body>");
    QSignalSpy calls(host.label, &HTMLLabel::ProcedureCalled);
    const auto& boxes = host.label->model().currentLayout().linkBoxes;
    QTest::mouseClick(host.label->viewport(), Qt::LeftButton, {}, centreOf(boxes[0]));
    QVERIFY(calls.wait(1000));
    QCOMPARE(host.received, (QStringList{"a, b", "2"}));
    QTest::mouseClick(host.label->viewport(), Qt::LeftButton, {}, centreOf(boxes[1]));
    QVERIFY(calls.wait(1000));  // no such procedure: nothing else happens
    // ProcedureCalled fires for both links, with the procedure name as its first argument.
    QCOMPARE(calls.at(1).at(0).toString(), QString("missing"));
  }

  void picturesComeFromTheHost() {
    HostWindow host;
    // The label asks its host for each picture through LoadImage. Only red.png is filled; gone.png
    // is left empty.
    QObject::connect(host.label, &HTMLLabel::LoadImage, [](QImage* image, const QString& source) {
      if (source != "red.png") return;
      *image = QImage(20, 10, QImage::Format_RGB32);
      image->fill(Qt::red);
    });
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.label->setDocumentHTML("<body><img src='red.png' hspace=0 vspace=0><img src='gone.png' alt='map'></body>");
    // A 20 by 10 red picture with zero spacing gives exactly 200 red pixels.
    QCOMPARE(countPixels(host.label->documentSurface(), Qt::red), 200);
    bool altShown = false;
    // The unloaded picture is drawn as its alt text in brackets.
    for (const auto& op : host.label->model().currentLayout().ops) altShown = altShown || op.text == "[map] ";
    QVERIFY(altShown);
  }

  void symbolCharactersAreDrawnAsUnicode() {
    QImage image(300, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    quiz::textview::QtSurface surface(&painter, 300, 80);
    surface.setFont({"Arial", 14});
    surface.setFontName("Symbol");
    // displayText maps the same bytes differently by the current font name.
    QCOMPARE(surface.displayText("a\xD6\\"), QString::fromUtf8("α√∴"));
    surface.setFontName("Arial");
    QCOMPARE(surface.displayText("\x80\xB1"), QString::fromUtf8("€±"));
    quiz::textview::drawEquation(surface, "x squared over 2 times alpha", 10, 20);
    painter.end();
    QVERIFY(countPixels(image, Qt::white) < 300 * 80);
    // Drawing the equation moves the surface's currentX past its starting x of 10.
    QVERIFY(surface.currentX > 10);
  }
};

QTEST_MAIN(HtmlLabelWidgetTest)
#include "html_label_qttest.moc"
