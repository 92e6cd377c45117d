// The web page module against a real local web server and local files: what a page reports when
// it loads, the first form read before a link or a submission (which still posts once), fields
// set from outside, pop-ups kept in the window, and local files outside the allowed folder refused.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QWebEngineView>
#include <QProcess>
#include <QTest>
#include <fstream>
#include <memory>

#include "examrun/ui/web_page_view.h"
#include "support/fakes.h"
#include "support/web_server.h"

using namespace quiz::ui;
using quiz::testing::TempFolder;
using quiz::testing::WebServer;

namespace {

const char* kFormPage = R"(<html><head><title>Answer form</title></head><body>
<form method="post" action="/submit" onsubmit="this.stamp.value = Number(this.stamp.value) + 1">
<input type="text" name="city" value="">
<input type="radio" name="size" value="small" checked>
<input type="radio" name="size" value="large">
<input type="checkbox" name="agree">
<select name="colour"><option>red</option><option>blue</option></select>
<textarea name="note">hi</textarea>
<input type="hidden" name="stamp" value="0">
<input type="submit" name="go" value="Send">
</form>
<form method="post" action="/second"><input name="other" value="x"></form>
<a href="/other.html">Other page</a> <a href="/other.html" target="_blank">Pop up</a>
<a href="#" onclick="document.forms[0].submit(); return false;">Scripted</a>
</body></html>)";

CreateWebPageView moduleCreate() {
  static QLibrary library(QStringLiteral(QUIZ_BINARY_DIR "/bin/libquiz_webview.so"));
  if (!library.isLoaded() && !library.load()) qFatal("%s", qPrintable(library.errorString()));
  return reinterpret_cast<CreateWebPageView>(library.resolve(kCreateWebPageView));
}

// A page view with everything it reports kept for the test.
struct Page {
  std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
  std::unique_ptr<WebPageView> view;
  QStringList titles, bodies;
  std::vector<std::optional<WebFormFields>> forms;
  QList<QUrl> refused;

  Page() {
    view.reset(moduleCreate()(host.get()));
    view->widget()->resize(800, 600);
    host->resize(800, 600);
    host->show();
    WebPageView::Handlers h;
    h.loaded = [this](bool, const QString& title, const QString& body) {
      titles << title;
      bodies << body;
    };
    h.beforeNavigation = [this](const std::optional<WebFormFields>& f) { forms.push_back(f); };
    h.refused = [this](const QUrl& url) { refused << url; };
    view->setHandlers(std::move(h));
  }
  ~Page() { view.reset(); }

  // Loads and waits for the page; its title.
  QString open(const QUrl& url) {
    const qsizetype before = titles.size();
    view->load(url);
    if (!QTest::qWaitFor([&] { return titles.size() > before; }, 30000)) return "(not loaded)";
    return titles.last();
  }
  QString nextTitle(qsizetype before) {
    if (!QTest::qWaitFor([&] { return titles.size() > before; }, 30000)) return "(not loaded)";
    return titles.last();
  }
  int setField(const QString& name, const QString& value, std::optional<bool> checked = std::nullopt) {
    std::optional<int> found;
    view->setField(name, value, checked, [&found](int n) { found = n; });
    return QTest::qWaitFor([&] { return found.has_value(); }, 30000) ? *found : -1;
  }
  // A script's value on the page (the test looks behind the interface here).
  QVariant evaluate(const QString& script) {
    auto* web = qobject_cast<QWebEngineView*>(view->widget());
    std::optional<QVariant> result;
    web->page()->runJavaScript(script, [&result](const QVariant& v) { result = v; });
    return QTest::qWaitFor([&] { return result.has_value(); }, 30000) ? *result : QVariant();
  }
  // A click of the mouse in the middle of the element the selector names, as the student's.
  void clickOn(const QString& selector) {
    const QVariantList r = evaluate("(function(){var b=document.querySelector('" + selector +
                                    "').getBoundingClientRect();return [b.left+b.width/2,b.top+b.height/2];})()")
                               .toList();
    QWidget* target = view->widget()->focusProxy() ? view->widget()->focusProxy() : view->widget();
    const QPoint at(static_cast<int>(r.value(0).toDouble()), static_cast<int>(r.value(1).toDouble()));
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
  }
  bool call(const std::function<void(std::function<void(bool)>)>& action) {
    std::optional<bool> answer;
    action([&answer](bool b) { answer = b; });
    return QTest::qWaitFor([&] { return answer.has_value(); }, 30000) && *answer;
  }
};

WebFormFields fields(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  WebFormFields out;
  for (const auto& [n, v] : pairs) out.emplace_back(n, v);
  return out;
}

}  // namespace

class WebEngineViewTest : public QObject {
  Q_OBJECT
  TempFolder site_;
  std::unique_ptr<WebServer> server_;

  void write(const std::string& name, const std::string& text) { std::ofstream(site_.file(name), std::ios::binary) << text; }

 private slots:
  void initTestCase() {
    write("form.html", kFormPage);
    write("other.html", "<html><head><title>Other</title></head><body><p>Other page</p></body></html>");
    server_ = std::make_unique<WebServer>(site_.str());
    QVERIFY2(server_->port() > 0, qPrintable(server_->problem()));
  }
  void cleanupTestCase() { server_.reset(); }

  // Fields set from outside, then the student's submission: the first form is read in element
  // order (the checked radio button of the group only, the check box as True/False, the submit
  // button's value), and the server gets one post with the page's own submit handler run once.
  void submissionReadsTheFirstFormAndPostsOnce() {
    Page page;
    QCOMPARE(page.open(server_->url("/form.html")), QString("Answer form"));
    QVERIFY(page.bodies.last().startsWith("<body>"));
    QVERIFY(page.bodies.last().contains("name=\"city\""));
    QCOMPARE(page.setField("city", "Paris"), 1);
    QCOMPARE(page.setField("size", "large"), 2);
    QCOMPARE(page.setField("agree", "True", true), 1);
    QCOMPARE(page.setField("colour", "blue"), 1);
    QCOMPARE(page.setField("nothing", "x"), 0);
    const qsizetype before = page.titles.size();
    QVERIFY(page.call([&](auto done) { page.view->submitForm(done); }));
    QCOMPARE(page.nextTitle(before), QString("Received"));
    QCOMPARE(page.forms.size(), size_t(1));
    QVERIFY(page.forms[0].has_value());
    QCOMPARE(*page.forms[0], fields({{"city", "Paris"}, {"size", "large"}, {"agree", "True"}, {"colour", "blue"},
                                     {"note", "hi"}, {"stamp", "1"}, {"go", "Send"}}));
    QCOMPARE(server_->posts(),
             QStringList{"/submit\tcity=Paris&size=large&agree=on&colour=blue&note=hi&stamp=1&go=Send"});
  }

  // A form that the page's own script submits (form.submit(), no submit event) is read and
  // posted as it stands.
  void scriptedSubmissionIsReadAndPosted() {
    server_->clearPosts();
    Page page;
    QCOMPARE(page.open(server_->url("/form.html")), QString("Answer form"));
    QCOMPARE(page.setField("city", "Rome"), 1);
    const qsizetype before = page.titles.size();
    QVERIFY(page.call([&](auto done) { page.view->clickLink("Scripted", done); }));
    QCOMPARE(page.nextTitle(before), QString("Received"));
    QCOMPARE(page.forms.size(), size_t(1));
    QCOMPARE(page.forms[0]->at(0), std::make_pair(QString("city"), QString("Rome")));
    QCOMPARE(server_->posts(), QStringList{"/submit\tcity=Rome&size=small&colour=red&note=hi&stamp=0"});
  }

  // The page printed to a PDF file.
  void printsThePageToPdf() {
    Page page;
    QCOMPARE(page.open(server_->url("/form.html")), QString("Answer form"));
    TempFolder out;
    const QString pdf = QString::fromStdString(out.file("page.pdf"));
    QVERIFY(page.call([&](auto done) { page.view->printToPdf(pdf, done); }));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
  }

  // A link leaves the page after the form was read; on a page without a form nothing is read;
  // a link that asks for a new window loads in this one.
  void linksReadTheFormAndPopUpsStayInTheWindow() {
    Page page;
    QCOMPARE(page.open(server_->url("/form.html")), QString("Answer form"));
    qsizetype before = page.titles.size();
    QVERIFY(page.call([&](auto done) { page.view->clickLink("  other PAGE ", done); }));
    QCOMPARE(page.nextTitle(before), QString("Other"));
    QCOMPARE(page.forms.size(), size_t(1));
    QVERIFY(page.forms[0].has_value());
    QCOMPARE(page.forms[0]->front(), std::make_pair(QString("city"), QString("")));

    QCOMPARE(page.open(server_->url("/form.html")), QString("Answer form"));
    before = page.titles.size();
    page.clickOn("a[target]");
    QCOMPARE(page.nextTitle(before), QString("Other"));
    QCOMPARE(page.forms.size(), size_t(2));

    before = page.titles.size();
    QVERIFY(!page.call([&](auto done) { page.view->clickLink("Missing", done); }));
    QVERIFY(!page.call([&](auto done) { page.view->submitForm(done); }));  // the page has no form
  }

  // Local pages load from the allowed folder only: a picture beside the page shows, one outside
  // the folder does not, a link outside it is refused, and so is any local page when no folder is
  // allowed.
  void localFilesOutsideTheFolderAreRefused() {
    TempFolder outside;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(QString::fromStdString(site_.file("pic.png"))));
    QVERIFY(picture.save(QString::fromStdString(outside.file("secret.png"))));
    std::ofstream(outside.file("secret.html"), std::ios::binary) << "<html><head><title>Secret</title></head><body>s</body></html>";
    const auto outsideUrl = [&](const char* name) {
      return QUrl::fromLocalFile(QString::fromStdString(outside.file(name))).toString().toStdString();
    };
    write("local.html", "<html><head><title>Local</title></head><body><a href=\"" + outsideUrl("secret.html") +
                            "\">Secret</a> <a href=\"other.html\">Beside</a><img id=\"beside\" src=\"pic.png\">"
                            "<img id=\"outside\" src=\"" + outsideUrl("secret.png") + "\"></body></html>");
    const QUrl local = QUrl::fromLocalFile(QString::fromStdString(site_.file("local.html")));
    Page page;
    page.view->load(local);
    QCOMPARE(page.refused, QList<QUrl>{local});  // no folder allowed yet
    QVERIFY(!page.view->loading());
    page.refused.clear();

    page.view->setLocalFolder(QString::fromStdString(site_.str()));
    QCOMPARE(page.open(local), QString("Local"));
    QTRY_COMPARE_WITH_TIMEOUT(page.evaluate("document.getElementById('beside').naturalWidth").toInt(), 40, 10000);
    QCOMPARE(page.evaluate("document.getElementById('outside').naturalWidth").toInt(), 0);

    const qsizetype before = page.titles.size();
    QVERIFY(page.call([&](auto done) { page.view->clickLink("Secret", done); }));
    QTRY_VERIFY_WITH_TIMEOUT(page.refused.contains(QUrl(QString::fromStdString(outsideUrl("secret.html")))), 10000);
    QVERIFY(page.call([&](auto done) { page.view->clickLink("Beside", done); }));
    QCOMPARE(page.nextTitle(before), QString("Other"));

    // A page named from the current folder (a test folder given relative) loads as well.
    const QString current = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(site_.str()));
    QCOMPARE(page.open(QUrl::fromLocalFile("local.html")), QString("Local"));
    QDir::setCurrent(current);
  }
};

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  WebEngineViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "web_engine_view_test.moc"
