// The browser window's page on Qt WebEngine, built as a module of its own that examrun loads when
// a browser window first opens (see examrun/ui/web_page_view.h).
//
// What a page may do: run JavaScript; load web pages and local files of the allowed folder only
// (every request and navigation is checked); no plug-ins, no clipboard, no windows of its own (a
// link or script that asks for a new window loads in this one), no downloads, no permissions.
// The profile is off the record: nothing a page stores reaches the disk.
//
// Before a link or a form submission leaves the page the navigation is held, the first form is
// read and handed to the host, and then the navigation is made again: a link is loaded, a form is
// submitted once more (with the button that submitted it) without running the page's own submit
// handlers a second time.
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QPrinter>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QDir>
#include <QPointer>

#include "examrun/ui/web_page_view.h"

namespace quiz::ui {

namespace {

// Our page scripts run in a world of their own, out of the page's reach.
constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;

// Marks the form being submitted and the button that submitted it, whether by a button, the
// Return key, requestSubmit() or the page's own form.submit(). Runs in the page's world, where
// form.submit() is seen.
const char* kMarkSubmissions = R"JS(
(function () {
  if (window.__quizMarks) return;
  Object.defineProperty(window, '__quizMarks', { value: true });
  function mark(form, submitter) {
    var old = document.querySelectorAll('[data-quiz-submit]');
    for (var i = 0; i < old.length; ++i) old[i].removeAttribute('data-quiz-submit');
    if (form) form.setAttribute('data-quiz-submit', 'form');
    if (submitter) submitter.setAttribute('data-quiz-submit', 'submitter');
  }
  window.addEventListener('submit', function (e) { mark(e.target, e.submitter); }, true);
  var submit = HTMLFormElement.prototype.submit;
  HTMLFormElement.prototype.submit = function () { mark(this, null); return submit.apply(this, arguments); };
})();
)JS";

// Submits the marked form again, without its submit event.
const char* kResubmit = R"JS(
(function () {
  var form = document.querySelector('form[data-quiz-submit]');
  if (!form) return false;
  var submitter = document.querySelector('[data-quiz-submit=submitter]');
  form.removeAttribute('data-quiz-submit');
  if (submitter) {
    submitter.removeAttribute('data-quiz-submit');
    if (submitter.name) {
      var field = document.createElement('input');
      field.type = 'hidden';
      field.name = submitter.name;
      field.value = submitter.value;
      form.appendChild(field);
    }
  }
  HTMLFormElement.prototype.submit.call(form);
  return true;
})()
)JS";

// The first form's (name, value) pairs in element order, or null.
const char* kReadFirstForm = R"JS(
(function () {
  var form = document.forms[0];
  if (!form) return null;
  var pairs = [];
  for (var i = 0; i < form.elements.length; ++i) {
    var e = form.elements[i];
    var type = (e.type || '').toLowerCase();
    var name = e.name || '';
    if (type === 'checkbox') pairs.push([name, e.checked ? 'True' : 'False']);
    else if (type === 'radio') { if (e.checked) pairs.push([name, String(e.value)]); }
    else pairs.push([name, e.value == null ? '' : String(e.value)]);
  }
  return pairs;
})()
)JS";

const char* kLoadedPage = R"JS(
[document.title, document.body ? document.body.outerHTML : '']
)JS";

// Arguments: name, value, checked (true, false or null).
const char* kSetField = R"JS(
(function (name, value, checked) {
  var form = document.forms[0];
  if (!form) return 0;
  var found = [];
  for (var i = 0; i < form.elements.length; ++i)
    if (form.elements[i].name === name) found.push(form.elements[i]);
  function checkable(e) { var t = (e.type || '').toLowerCase(); return t === 'checkbox' || t === 'radio'; }
  function changed(e) {
    e.dispatchEvent(new Event('input', { bubbles: true }));
    e.dispatchEvent(new Event('change', { bubbles: true }));
  }
  if (found.length === 1) {
    var e = found[0];
    if (!checkable(e)) e.value = value;
    else if (checked !== null) e.checked = checked;
    changed(e);
  } else {
    for (var j = 0; j < found.length; ++j)
      if (checkable(found[j])) { found[j].checked = found[j].value === value; changed(found[j]); }
  }
  return found.length;
})
)JS";

const char* kSubmitFirstForm = R"JS(
(function () {
  var form = document.forms[0];
  if (!form) return false;
  var button = form.querySelector('input[type=submit], input[type=image], button[type=submit], button:not([type])');
  if (button) button.click();
  else if (form.requestSubmit) form.requestSubmit();
  else form.submit();
  return true;
})()
)JS";

// Argument: the link's text.
const char* kClickLink = R"JS(
(function (text) {
  var wanted = text.trim().toLowerCase();
  for (var i = 0; i < document.links.length; ++i) {
    var link = document.links[i];
    if ((link.textContent || '').trim().toLowerCase() === wanted) { link.click(); return true; }
  }
  return false;
})
)JS";

QString jsonArgument(const QVariant& value) {
  const QByteArray json = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Which addresses a page may reach: web pages, pages of its own making, and local files of one
// folder.
class AddressRule {
 public:
  void setFolder(const QString& folder) {
    folder_.clear();
    if (folder.isEmpty()) return;
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    folder_ = QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
  }
  bool allows(const QUrl& url) const {
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "about" || scheme == "data" || scheme == "blob") return true;
    if (scheme != "file" || folder_.isEmpty()) return false;
    const QFileInfo info(url.toLocalFile());
    const QString canonical = info.canonicalFilePath();
    const QString path = QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    return path == folder_ || path.startsWith(folder_ == "/" ? folder_ : folder_ + '/');
  }

 private:
  QString folder_;
};

class Interceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit Interceptor(const AddressRule& rule) : rule_(rule) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!rule_.allows(info.requestUrl())) info.block(true);
  }

 private:
  const AddressRule& rule_;
};

class GuardedPage : public QWebEnginePage {
 public:
  GuardedPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

  std::function<bool(const QUrl&, NavigationType, bool)> navigation;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    return navigation ? navigation(url, type, isMainFrame) : false;
  }
  // Pop-ups: newWindowRequested loads them here; nothing else opens a window.
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

class WebEngineView : public WebPageView {
 public:
  explicit WebEngineView(QWidget* parent)
      : view_(new QWebEngineView(parent)), profile_(new QWebEngineProfile(view_)), rule_(), interceptor_(rule_) {
    profile_->setUrlRequestInterceptor(&interceptor_);
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    page_ = new GuardedPage(profile_, view_);
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A local page needs its pictures and style sheets beside it; which files it reaches is the
    // interceptor's rule (the allowed folder only), for pictures and scripts' requests alike.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);

    QWebEngineScript marks;
    marks.setName("quiz-submissions");
    marks.setSourceCode(kMarkSubmissions);
    marks.setInjectionPoint(QWebEngineScript::DocumentCreation);
    marks.setWorldId(QWebEngineScript::MainWorld);
    marks.setRunsOnSubFrames(false);
    page_->scripts().insert(marks);

    page_->navigation = [this](const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame) {
      return acceptNavigation(url, type, mainFrame);
    };
    QObject::connect(page_, &QWebEnginePage::newWindowRequested, view_, [this](QWebEngineNewWindowRequest& request) {
      const QUrl url = request.requestedUrl();
      if (!rule_.allows(url)) {
        if (handlers_.refused) handlers_.refused(url);
        return;
      }
      // As a link in this window.
      holdForForm([this, url] {
        pass_ = true;
        startLoad(url);
      });
    });
    QObject::connect(page_, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo& info) {
      if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) loading_ = true;
      if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus || info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
        pageLoaded(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
      // A navigation stopped before it began (one we held, one refused) changes nothing.
    });
    QObject::connect(page_, &QWebEnginePage::pdfPrintingFinished, view_, [this](const QString&, bool ok) {
      if (auto done = std::exchange(pdfDone_, nullptr)) done(ok);
    });
    QObject::connect(view_, &QWebEngineView::printFinished, view_, [this](bool ok) {
      if (auto done = std::exchange(printDone_, nullptr)) done(ok);
    });
    view_->setPage(page_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
  }

  // The page goes before its profile (the view's child), the profile before its interceptor.
  ~WebEngineView() override {
    delete page_.data();
    delete view_.data();
  }

  QWidget* widget() override { return view_; }
  void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void setLocalFolder(const QString& folder) override { rule_.setFolder(folder); }

  void load(const QUrl& address) override {
    // The web engine takes local files by their whole path only.
    const QUrl url = address.isLocalFile() ? QUrl::fromLocalFile(QFileInfo(address.toLocalFile()).absoluteFilePath()) : address;
    if (!rule_.allows(url)) {
      if (handlers_.refused) handlers_.refused(url);
      return;
    }
    pass_ = true;
    startLoad(url);
  }
  bool loading() const override { return loading_; }

  void setField(const QString& name, const QString& value, std::optional<bool> checked, std::function<void(int)> done) override {
    const QString call = QString(kSetField) + "(" + jsonArgument(name) + ", " + jsonArgument(value) + ", " +
                         (checked ? (*checked ? "true" : "false") : "null") + ")";
    page_->runJavaScript(call, kWorld, [done = std::move(done)](const QVariant& result) {
      if (done) done(result.toInt());
    });
  }

  void submitForm(std::function<void(bool)> done) override {
    page_->runJavaScript(kSubmitFirstForm, kWorld, [done = std::move(done)](const QVariant& result) {
      if (done) done(result.toBool());
    });
  }

  void clickLink(const QString& text, std::function<void(bool)> done) override {
    page_->runJavaScript(QString(kClickLink) + "(" + jsonArgument(text) + ")", kWorld,
                         [done = std::move(done)](const QVariant& result) {
                           if (done) done(result.toBool());
                         });
  }

  void printToPdf(const QString& path, std::function<void(bool)> done) override {
    pdfDone_ = std::move(done);
    page_->printToPdf(path);
  }

  void print(QPrinter* printer, std::function<void(bool)> done) override {
    printDone_ = std::move(done);
    view_->print(printer);
  }

 private:
  void startLoad(const QUrl& url) {
    loading_ = true;
    page_->load(url);
  }

  bool acceptNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame) {
    if (!rule_.allows(url)) {
      if (handlers_.refused) handlers_.refused(url);
      return false;
    }
    const bool leaves = mainFrame && (type == QWebEnginePage::NavigationTypeLinkClicked ||
                                      type == QWebEnginePage::NavigationTypeFormSubmitted);
    if (std::exchange(pass_, false) || !leaves) return true;
    // Held: the form is read first, then the navigation is made again.
    if (type == QWebEnginePage::NavigationTypeLinkClicked) {
      holdForForm([this, url] {
        pass_ = true;
        startLoad(url);
      });
    } else {
      holdForForm([this] {
        pass_ = true;
        page_->runJavaScript(kResubmit, kWorld, [this](const QVariant& resubmitted) {
          if (!resubmitted.toBool()) pass_ = false;
        });
      });
    }
    return false;
  }

  // Reads the first form, hands it over, then goes on.
  void holdForForm(std::function<void()> goOn) {
    loading_ = true;
    QPointer<QWebEngineView> alive = view_;
    page_->runJavaScript(kReadFirstForm, kWorld, [this, alive, goOn = std::move(goOn)](const QVariant& result) {
      if (!alive) return;
      std::optional<WebFormFields> fields;
      if (result.canConvert<QVariantList>() && result.typeId() == QMetaType::QVariantList) {
        fields.emplace();
        for (const QVariant& pair : result.toList()) {
          const QVariantList p = pair.toList();
          if (p.size() == 2) fields->emplace_back(p[0].toString(), p[1].toString());
        }
      }
      if (handlers_.beforeNavigation) handlers_.beforeNavigation(fields);
      if (alive) goOn();
    });
  }

  void pageLoaded(bool ok) {
    QPointer<QWebEngineView> alive = view_;
    page_->runJavaScript(kLoadedPage, kWorld, [this, alive, ok](const QVariant& result) {
      if (!alive) return;
      const QVariantList parts = result.toList();
      loading_ = false;
      if (handlers_.loaded)
        handlers_.loaded(ok, parts.value(0).toString(), parts.value(1).toString());
    });
  }

  QPointer<QWebEngineView> view_;
  QWebEngineProfile* profile_;
  AddressRule rule_;
  Interceptor interceptor_;
  QPointer<GuardedPage> page_;
  Handlers handlers_;
  bool loading_ = false;
  bool pass_ = false;  // the next navigation was made by us and goes ahead
  std::function<void(bool)> pdfDone_, printDone_;
};

}  // namespace

}  // namespace quiz::ui

extern "C" Q_DECL_EXPORT quiz::ui::WebPageView* quiz_create_web_page_view(QWidget* parent) {
  return new quiz::ui::WebEngineView(parent);
}
