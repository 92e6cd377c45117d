// The windows of the script's commands: the browser on local pages, the splash picture and the
// stretched exhibit picture.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "common/paths.h"
#include "examrun/ui/frm_browser.h"
#include "examrun/ui/frm_full_exhibit.h"
#include "examrun/ui/frm_splash.h"
#include "examrun/ui/session_windows.h"
#include "support/fakes.h"
#include "textview/ui/html_label_widget.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/print_target.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::TempFolder;

class WindowCommandsTest : public QObject {
  Q_OBJECT
 private:
  FakePlatform platform_;
  TempFolder folder_;

  // Opens in binary mode, so the text reaches the file byte for byte with no line-ending
  // translation.
  void write(const std::string& name, const std::string& text) { std::ofstream(folder_.file(name), std::ios::binary) << text; }
  // Writes a solid-colour picture of the given size. A failing QVERIFY here returns from this
  // helper only, not from the calling test slot.
  void picture(const std::string& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QVERIFY(image.save(QString::fromStdString(folder_.file(name))));
  }

 private slots:
  // Runs before every test slot. It rewrites the pages and the picture and empties the record of
  // opened addresses, so each slot sees only its own calls.
  void init() {
    dialogSettings().platform = &platform_;
    platform_.opened.clear();
    // The first page has a link to the second page with a fragment, a web link and an image. Its
    // BODY tag is upper case so the body passed to the complete step can be checked exactly.
    write("page1.htm",
          "<html><head><title>One</title></head><BODY bgcolor=white><h1>Study guide</h1>"
          "<p>Read <a href=\"page2.htm#part\">the next page</a> or <a href=\"http://example.org/\">the web</a>.</p>"
          "<img src=\"pic.png\"></BODY></html>");
    write("page2.htm", "<p>Second page</p>");
    picture("pic.png", 60, 30);
  }
  // Clears the platform pointer after each slot, while the fixture's platform object is still
  // alive.
  void cleanup() { dialogSettings().platform = nullptr; }

  void browserShowsALocalPageAndRunsItsCompleteStep() {
    frmBrowser w;
    std::vector<std::string> bodies;
    w.setDocumentComplete([&](const std::string& body) { bodies.push_back(body); });
    QVERIFY(w.loadPage(folder_.file("page1.htm")));
    QVERIFY(bodies.empty());  // not before the window shows
    w.show();
    QCOMPARE(bodies.size(), size_t(1));
    // The body must start at the opening BODY tag exactly as written in the file, with its upper
    // case and attributes.
    QVERIFY(bodies[0].rfind("<BODY bgcolor=white>", 0) == 0);
    // Seven is the length of "</BODY>". The body therefore ends at the closing tag, and the
    // trailing "</html>" is left out.
    QVERIFY(bodies[0].find("</BODY>") == bodies[0].size() - 7);
    QCOMPARE(w.objectName(), QString("frmBrowser"));
    QCOMPARE(w.printButton()->text(), QString("&Print"));
    QCOMPARE(w.closeButton()->text(), QString("&Close"));
    QCOMPARE(w.findChild<QLabel*>("lblTitle")->text(), QString("Browser"));
    QVERIFY(w.htmlArea()->documentHTML().contains("Study guide"));
    QVERIFY(w.htmlArea()->isVisible());
  }

  void browserLinksLoadLocalPagesAndOpenWebAddressesOutside() {
    frmBrowser w;
    int completed = 0;
    w.setDocumentComplete([&](const std::string&) { ++completed; });
    QVERIFY(w.loadPage(folder_.file("page1.htm")));
    w.show();
    // The fragment is dropped from the stored path. Loading the second page runs the complete step
    // a second time.
    w.followLink("page2.htm#part");
    QCOMPARE(w.pagePath(), folder_.file("page2.htm"));
    QCOMPARE(completed, 2);
    QVERIFY(w.htmlArea()->documentHTML().contains("Second page"));
    // A web address is not loaded here. It goes to the platform's opener, which the fake records.
    w.followLink("http://example.org/");
    QCOMPARE(platform_.opened, std::vector<std::string>{"http://example.org/"});
    w.followLink("gone.htm");  // the page stays
    QCOMPARE(w.pagePath(), folder_.file("page2.htm"));
    QCOMPARE(completed, 2);
  }

  void browserRefusesPagesThatCannotBeRead() {
    frmBrowser w;
    QVERIFY(!w.loadPage(folder_.file("gone.htm")));
    // The folder itself is not a readable page either, and neither is an empty path.
    QVERIFY(!w.loadPage(folder_.str()));
    QVERIFY(!w.loadPage(""));
  }

  void browserPrintsThePageAsRendered() {
    TempFolder out;
    // Printing goes to PDF files in this folder instead of a printer.
    setPrintToFolder(out.str());
    frmBrowser w;
    QVERIFY(w.loadPage(folder_.file("page1.htm")));
    w.show();
    const bool printed = w.printPage();
    // The folder setting is reset before the check, so a failing QVERIFY cannot leave later tests
    // printing into this folder.
    setPrintToFolder("");
    QVERIFY(printed);
    const QStringList pdfs = QDir(QString::fromStdString(out.str())).entryList({"*.pdf"});
    QCOMPARE(pdfs.size(), 1);
    QVERIFY(QFileInfo(QString::fromStdString(out.str()) + pdfs[0]).size() > 500);
  }

  // Without a PDF folder the student picks the printer: the print dialog comes over the browser,
  // and closing it prints nothing.
  void browserAsksForThePrinterAndPrintsNothingWhenTheDialogIsClosed() {
    frmBrowser w;
    QVERIFY(w.loadPage(folder_.file("page1.htm")));
    w.show();
    QString dialogClass;
    QWidget* dialogParent = nullptr;
    // printPage blocks in the dialog's own event loop, so this zero-delay timer fires while the
    // dialog is the active modal widget. It records the dialog's class and parent, then closes it.
    QTimer::singleShot(0, &w, [&] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialogClass = dialog->metaObject()->className();
        dialogParent = dialog->parentWidget();
        dialog->close();
      }
    });
    QVERIFY(!w.printPage());
    QCOMPARE(dialogClass, QString("QPrintDialog"));
    QCOMPARE(dialogParent, &w);
  }

  void splashIsSizedToThePictureAtTheScreenMiddle() {
    picture("splash.png", 120, 80);
    frmSplash s;
    QVERIFY(!s.loadPicture(folder_.file("gone.png")));
    QVERIFY(s.loadPicture(folder_.file("splash.png")));
    s.showAtScreenMiddle();
    // The window is the picture plus kBorder on every side, so a 120 by 80 picture gives 120 +
    // 2*kBorder by 80 + 2*kBorder.
    QCOMPARE(s.size(), QSize(120 + 2 * frmSplash::kBorder, 80 + 2 * frmSplash::kBorder));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window's top-left corner sits on the screen's centre point.
    QCOMPARE(s.pos(), QPoint(screen.left() + screen.width() / 2, screen.top() + screen.height() / 2));
    QVERIFY(s.isVisible());
    // The window is not modal, so showing it does not block the test.
    QVERIFY(!s.isModal());
  }

  void exhibitIsStretchedToTheAskedSize() {
    picture("map.png", 200, 100);
    QSize shown;
    // Fires inside the modal loop of showPictureWindow. It reads the pixmap that was shown, then
    // presses Close so the call can return.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      QVERIFY(modal);
      shown = modal->findChild<QLabel*>("Image1")->pixmap().size();
      modal->findChild<QPushButton*>("cmdClose")->click();
    });
    // The size function halves only the width, so the 200 by 100 picture is stretched to 100 by
    // 100.
    const bool ok = showPictureWindow(nullptr, folder_.file("map.png"), "map.png",
                                      [](QSize natural) { return QSize(natural.width() / 2, natural.height()); });
    QVERIFY(ok);
    QCOMPARE(shown, QSize(100, 100));
    QVERIFY(!showPictureWindow(nullptr, folder_.file("gone.png"), "gone.png"));
  }
};

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
