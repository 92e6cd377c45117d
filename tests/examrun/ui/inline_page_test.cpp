// wb1's pages: local pages in the HTML label, web addresses in a web view made at the first one and
// laid over the label, and the address as a link where no web view takes it.
#include <QTest>
#include <QTimer>
#include <fstream>

#include "examrun/ui/inline_page.h"
#include "support/fakes.h"
#include "textview/ui/html_label_widget.h"
#include "common/ui/dialog_settings.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::TempFolder;

namespace {

// A web view that takes web pages only and finishes a load when told to.
class FakeWebView : public WebPageView {
 public:
  explicit FakeWebView(QWidget* parent) : widget_(new QWidget(parent)) {}
  ~FakeWebView() override { delete widget_; }
  QWidget* widget() override { return widget_; }
  void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void setLocalFolder(const QString& folder) override { folder_ = folder; }
  void load(const QUrl& url) override {
    if (url.scheme() != "http" && url.scheme() != "https") {
      if (handlers_.refused) handlers_.refused(url);
      return;
    }
    loads_.push_back(url.toString());
    loading_ = true;
  }
  bool loading() const override { return loading_; }
  void finish(const QString& title) {
    loading_ = false;
    if (handlers_.loaded) handlers_.loaded(true, title, "<body></body>");
  }
  void setField(const QString&, const QString&, std::optional<bool>, std::function<void(int)>) override {}
  void submitForm(std::function<void(bool)>) override {}
  void clickLink(const QString&, std::function<void(bool)>) override {}
  void printToPdf(const QString&, std::function<void(bool)>) override {}
  void print(QPrinter*, std::function<void(bool)>) override {}

  QWidget* widget_;
  Handlers handlers_;
  QString folder_;
  QStringList loads_;
  bool loading_ = false;
};

}  // namespace

class InlinePageTest : public QObject {
  Q_OBJECT
  FakePlatform platform_;
  TempFolder folder_;

 private slots:
  void init() {
    dialogSettings().platform = &platform_;
    platform_.opened.clear();
    std::ofstream(folder_.file("notes.htm"), std::ios::binary) << "<html><body><p>Local notes</p></body></html>";
  }
  void cleanup() { dialogSettings().platform = nullptr; }

  // A local page never starts the web view; the first web address makes it once, over the whole
  // label whatever size the label takes and hidden and shown with it, with the test folder as its
  // local folder; a local page after it hides it again and a second address loads in the same view. The wait returns once
  // the page has arrived, whose title is handed on.
  void webAddressesLoadInOneViewMadeWhenFirstNeeded() {
    HTMLLabel label;
    label.resize(300, 200);
    label.show();
    int made = 0;
    FakeWebView* view = nullptr;
    InlinePage page(label, [&](QWidget* parent) {
      ++made;
      auto v = std::make_unique<FakeWebView>(parent);
      view = v.get();
      return v;
    });
    QStringList titles;
    page.setLoaded([&](const std::string& title) { titles << QString::fromStdString(title); });
    page.setLocalFolder(folder_.str());

    QVERIFY(page.load(folder_.file("notes.htm")));
    QCOMPARE(made, 0);
    QVERIFY(label.documentHTML().contains("Local notes"));
    std::string why;
    QVERIFY(page.waitForPage(&why));

    QVERIFY(page.load(" http://127.0.0.1:9/first.html "));
    QCOMPARE(made, 1);
    QCOMPARE(view->widget_->parentWidget(), &label);
    QCOMPARE(view->folder_, QString::fromStdString(folder_.str()));
    QCOMPARE(view->loads_, QStringList{"http://127.0.0.1:9/first.html"});
    QVERIFY(view->widget_->isVisible());
    QCOMPARE(view->widget_->geometry(), label.rect());
    label.resize(420, 160);
    QCOMPARE(view->widget_->geometry(), QRect(0, 0, 420, 160));

    label.hide();  // as before feedback, or by the script
    QVERIFY(view->widget_->isHidden());
    label.show();
    QVERIFY(view->widget_->isVisible());

    QTimer::singleShot(50, &label, [view] { view->finish("First"); });
    QVERIFY(page.waitForPage(&why));
    QCOMPARE(titles, QStringList{"First"});

    QVERIFY(page.load(folder_.file("notes.htm")));
    QVERIFY(!view->widget_->isVisible());
    label.hide();
    label.show();
    QVERIFY(!view->widget_->isVisible());  // the local page keeps the place
    QVERIFY(page.load("https://127.0.0.1:9/second.html"));
    QCOMPARE(made, 1);
    QVERIFY(view->widget_->isVisible());
    QCOMPARE(view->loads_.size(), 2);

    QVERIFY(!page.load(folder_.file("missing.htm")));
    QVERIFY(view->widget_->isVisible());  // a page that cannot be read leaves the area as it was
  }

  // Where no web view takes an address (no web engine, or an address it refuses) the label shows
  // it as a link, written as text, that opens the address in the system's browser; a local page
  // afterwards ends the link. Without a web engine the view is asked for once only.
  void anAddressNoViewTakesIsALink() {
    const struct {
      const char* name;
      bool withView;
      const char* address;
      const char* shown;
    } cases[] = {
        {"no web engine", false, "http://example.org/a?b=1&c=\"<x>\"", "http://example.org/a?b=1&#038;c=&#034;&#060;x&#062;&#034;"},
        {"refused by the view", true, "mailto:someone@example.org", "mailto:someone@example.org"},
    };
    for (const auto& c : cases) {
      platform_.opened.clear();
      HTMLLabel label;
      int asked = 0;
      InlinePage page(label, [&](QWidget* parent) -> std::unique_ptr<WebPageView> {
        ++asked;
        if (!c.withView) return nullptr;
        return std::make_unique<FakeWebView>(parent);
      });
      QVERIFY2(page.load(c.address), c.name);
      // The label keeps the document with its characters written as numeric references.
      QVERIFY2(label.documentHTML().contains(QString(">") + c.shown + "</a>"), qPrintable(label.documentHTML()));
      QVERIFY2(label.enableAnchors(), c.name);
      emit label.HyperlinkClick("anything");
      QCOMPARE(platform_.opened, std::vector<std::string>{c.address});
      QVERIFY2(page.load(c.address), c.name);
      QCOMPARE(asked, 1);

      QVERIFY2(page.load(folder_.file("notes.htm")), c.name);
      QVERIFY2(!label.enableAnchors(), c.name);
      emit label.HyperlinkClick("anything");
      QCOMPARE(platform_.opened.size(), size_t{1});
    }
  }
};

QTEST_MAIN(InlinePageTest)
#include "inline_page_test.moc"
