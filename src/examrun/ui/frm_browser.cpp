/*
 * Shows one page in one of two ways: in a web engine page view when one was given or could start,
 * else in an HTML label that reads local files itself. Every finished load sets pendingComplete_,
 * and documentComplete hands the page's body and title to the complete_ call only once the window
 * is visible, either straight from the load or later from showEvent. awaitingPage_ marks a load,
 * link or submission whose page has not arrived; waitForPage and the replay actions poll it and
 * the page's answers with bounded waits. Printing either hands the page to the web engine or
 * paints the label's page on one tall image and cuts it into printer pages. startShowing clears
 * the per-showing state so the kept window can be reused.
 */
#include "examrun/ui/frm_browser.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "common/paths.h"
#include "common/vbtext.h"
#include "examrun/browser_page.h"
#include "examrun/ui/web_page_view.h"
#include "script/property_values.h"
#include "results/ui/qt_print_device.h"
#include "textview/ui/html_label_widget.h"
#include "textview/ui/qt_surface.h"
#include "common/ui/window_stack.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/print_target.h"
#include "common/ui/picture_file.h"
#include "common/ui/qt_text.h"
#include "common/ui/window_blocks.h"

namespace quiz::ui {

namespace {

FrameOptions browserFrame() {
  FrameOptions o;
  o.objectName = "frmBrowser";
  o.windowKey = "Browser";
  o.appearancePrefix = "browser";
  o.placementSlot = 10;  // browser.move
  o.messageCue = false;
  return o;
}

// The folder of a native file path, with its separator.
std::string folderOf(const std::string& nativePath) {
  // Keeps everything up to and including the last separator; a bare file name with no separator
  // gives "./".
  const size_t slash = nativePath.rfind(paths::kSeparator);
  return slash == std::string::npos ? std::string("./") : nativePath.substr(0, slash + 1);
}

QImage pictureBeside(const std::string& pageFolder, const QString& source) {
  // A dummy page name inside the folder lets the link resolver treat the picture source as
  // relative to that folder; web sources and sources that resolve to nothing give a null image.
  const PageLink link = resolvePageLink(pageFolder + "page", fromQs(source));
  if (link.web || link.target.empty()) return {};
  return readPicture(link.target);
}

// The page laid out at a width in pixels and painted on one tall image.
QImage renderPage(const std::string& html, const std::string& pageFolder, const HTMLLabel& shown, int widthPx) {
  // A separate model from the shown label, with its fonts copied, a white background and no
  // scrolling, so its layout reports the full document height instead of a viewport.
  textview::HTMLLabel model;
  textview::HTMLLabel::Host host;
  host.loadImage = [&pageFolder](const std::string& source) -> std::shared_ptr<const textview::Picture> {
    QImage image = pictureBeside(pageFolder, qs(source));
    if (image.isNull()) return nullptr;
    return std::make_shared<textview::QtPicture>(std::move(image));
  };
  model.setHost(std::move(host));
  model.setDefaultFontName(shown.model().defaultFontName());
  model.setDefaultFontSize(shown.model().defaultFontSize());
  model.setBackColor(colours::white);
  model.setEnableScroll(false);
  model.setDocumentHTML(html);

  // First pass: lay out on a 16-pixel-high probe only to learn where the document ends.
  QImage probe(widthPx, 16, QImage::Format_ARGB32_Premultiplied);
  double bottom = 16;
  {
    QPainter painter(&probe);
    textview::QtSurface surface(&painter, widthPx, 16);
    model.layout(surface);
    bottom = model.currentLayout().documentBottom;
  }
  // Height is the document bottom plus a 20-pixel margin, kept between 16 and 60000; for example a
  // bottom of 1234.7 gives 1254, and a longer page is cut at 60000 pixels.
  const int heightPx = std::clamp(static_cast<int>(bottom) + 20, 16, 60000);
  QImage page(widthPx, heightPx, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  QPainter painter(&page);
  textview::QtSurface surface(&painter, widthPx, heightPx);
  // Laid out again because the surface is now the full-height image, then painted.
  model.layout(surface);
  model.paint(surface);
  return page;
}

}  // namespace

bool loadPageInto(HTMLLabel& label, const std::string& nativePath, std::string* html) {
  std::string text;
  // Fails for an empty path, a directory, or a file that cannot be read within kMaxTextFileBytes;
  // the label is then left untouched.
  if (nativePath.empty() || paths::isDirectory(nativePath) || !paths::readFile(nativePath, text, paths::kMaxTextFileBytes)) return false;
  const std::string folder = folderOf(nativePath);
  // One connection per label: the folder of the page it shows now.
  label.setProperty("pageFolder", qpath(folder));
  // The pictureLookup property marks that the LoadImage connection already exists, so reloading a
  // label never stacks duplicate handlers; the handler reads pageFolder at each request and so
  // follows the page shown last.
  if (!label.property("pictureLookup").toBool()) {
    label.setProperty("pictureLookup", true);
    QObject::connect(&label, &HTMLLabel::LoadImage, &label, [&label](QImage* image, const QString& source) {
      *image = pictureBeside(fromQpath(label.property("pageFolder").toString()), source);
    });
  }
  label.setDocumentHTML(qs(text));
  if (html) *html = std::move(text);
  return true;
}

frmBrowser::frmBrowser(QWidget* parent, std::unique_ptr<WebPageView> web) : DialogFrame(browserFrame(), parent), web_(std::move(web)) {
  setTitle("Browser");
  messageField()->hide();
  // With a web view its widget is made a child of this window; otherwise the HTML label is built
  // and its link clicks go through followLink.
  if (web_) {
    web_->widget()->setParent(this);
    web_->widget()->setObjectName("HtmlArea");
    connectWebPage();
  } else {
    HtmlArea_ = new HTMLLabel(this);
    HtmlArea_->setObjectName("HtmlArea");
    HtmlArea_->setBackColor(Qt::white);
    HtmlArea_->setEnableScroll(true);
    HtmlArea_->setEnableAnchors(true);
    connect(HtmlArea_, &HTMLLabel::HyperlinkClick, this, [this](const QString& href) { followLink(fromQs(href)); });
  }

  cmdPrint_ = makeFrameButton("&Print", "cmdPrint", this);
  cmdOK_ = makeFrameButton("&Close", "cmdOK", this);
  setMainButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { printPage(); });
  setDefaultSize(720, 540);
}

// When makeWebPageView gives no view, the delegated constructor builds the HTML label instead.
frmBrowser::frmBrowser(WithWebEngine, QWidget* parent) : frmBrowser(parent, makeWebPageView(nullptr)) {}

void frmBrowser::startShowing() {
  DialogFrame::startShowing();
  // folder_ is not cleared, so the local folder set for the window holds across showings.
  page_.clear();
  html_.clear();
  title_.clear();
  pendingComplete_ = false;
  awaitingPage_ = false;
  complete_ = nullptr;
  beforeNavigation_ = nullptr;
}

// The web page goes before the window's children.
frmBrowser::~frmBrowser() { web_.reset(); }

QWidget* frmBrowser::pageWidget() const { return web_ ? web_->widget() : HtmlArea_; }

void frmBrowser::connectWebPage() {
  WebPageView::Handlers handlers;
  // The success flag is ignored: any load clears the awaited state and stores the body and title;
  // when the window is hidden, showEvent delivers them later.
  handlers.loaded = [this](bool, const QString& title, const QString& body) {
    awaitingPage_ = false;
    html_ = fromQs(body);
    title_ = fromQs(title);
    pendingComplete_ = true;
    if (isVisible()) documentComplete();
  };
  // Marks a page as awaited even when no navigation call is set; the page's field pairs are
  // converted in their order.
  handlers.beforeNavigation = [this](const std::optional<WebFormFields>& fields) {
    awaitingPage_ = true;
    if (!beforeNavigation_) return;
    if (!fields) {
      beforeNavigation_(std::nullopt);
      return;
    }
    FormFields pairs;
    for (const auto& [name, value] : *fields) pairs.emplace_back(fromQs(name), fromQs(value));
    beforeNavigation_(pairs);
  };
  // A refused navigation still counts as awaited only if the view is loading another page.
  handlers.refused = [this](const QUrl&) { awaitingPage_ = web_ && web_->loading(); };
  web_->setHandlers(std::move(handlers));
}

void frmBrowser::setLocalFolder(const std::string& nativeFolder) {
  folder_ = nativeFolder;
  if (web_) web_->setLocalFolder(qpath(nativeFolder));
}

bool frmBrowser::loadPage(const std::string& target) {
  if (web_) {
    QUrl url;
    if (isWebAddress(target)) {
      url = QUrl(qs(vb::trim(target)));
    } else {
      std::string text;
      // The local file is read only to check that it is readable before the engine is pointed at
      // its absolute path.
      if (target.empty() || paths::isDirectory(target) || !paths::readFile(target, text, paths::kMaxTextFileBytes)) return false;
      url = QUrl::fromLocalFile(QFileInfo(qpath(paths::resolveExisting(target))).absoluteFilePath());
    }
    if (!url.isValid()) return false;
    page_ = target;
    awaitingPage_ = true;
    web_->load(url);
    // A page outside the allowed places is refused at once.
    awaitingPage_ = web_->loading();
    return awaitingPage_;
  }
  // The label cannot show web addresses.
  if (isWebAddress(target)) return false;
  std::string html;
  if (!loadPageInto(*HtmlArea_, target, &html)) return false;
  page_ = target;
  html_ = std::move(html);
  title_.clear();
  // The label loads at once, so the page is ready to deliver straight away.
  pendingComplete_ = true;
  if (isVisible()) documentComplete();
  return true;
}

void frmBrowser::documentComplete() {
  if (!pendingComplete_) return;
  pendingComplete_ = false;
  // Fires once per load; the web engine already supplies the body's HTML, while the label's full
  // page text is cut down to its body's outer HTML here.
  if (complete_) complete_(web_ ? html_ : bodyOuterHtml(html_), title_);
}

void frmBrowser::followLink(const std::string& href) {
  if (web_) return;  // the web page follows its own links
  const PageLink link = resolvePageLink(page_, href);
  if (link.target.empty()) return;
  if (link.web) {
    // Web addresses open in the system's viewer only when the dialog settings have a platform;
    // otherwise the link does nothing.
    if (Platform* platform = dialogSettings().platform) platform->openDocument(link.target);
    return;
  }
  // A page that cannot be read leaves the current one in place.
  loadPage(link.target);
}

void frmBrowser::showEvent(QShowEvent* event) {
  DialogFrame::showEvent(event);  // the load block runs first
  // Delivers a page that finished loading while the window was hidden.
  documentComplete();
}

namespace {

// Waits for a page call's answer; false when it did not come in time.
template <typename T>
bool pageAnswer(const std::function<void(std::function<void(T)>)>& call, T& answer) {
  // An answer after the time-out lands here, not on a finished stack.
  auto got = std::make_shared<std::optional<T>>();
  call([got](T value) { *got = value; });
  // Gives up after kPageWaitMs, leaving answer unchanged.
  if (!waitUntil([&got] { return got->has_value(); }, kPageWaitMs)) return false;
  answer = **got;
  return true;
}

const char* kNoWebPage = "pages have no forms without the web engine";
const char* kNoAnswer = "the page did not answer";

bool failed(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// A field's checked state from a value: a truth value, else left alone.
std::optional<bool> checkedState(const std::string& value) {
  // Only a value read as true or false sets a checkbox; any other value leaves its checked state
  // alone.
  const auto truth = script::truthValue(value);
  if (const bool* b = std::get_if<bool>(&truth)) return *b;
  return std::nullopt;
}

}  // namespace

bool frmBrowser::waitForPage(std::string* why) {
  // Without a web view there is nothing to wait for; otherwise both the navigation and its
  // document-complete delivery must be done.
  if (!web_ || waitUntil([this] { return !awaitingPage_ && !pendingComplete_; }, kPageWaitMs)) return true;
  return failed(why, pageDidNotLoad());
}

bool frmBrowser::setField(const std::string& name, const std::string& value, std::string* why) {
  if (!web_) return failed(why, kNoWebPage);
  int found = 0;
  // The page answers with the number of matching fields; zero means the first form has no field of
  // that name.
  if (!pageAnswer<int>([&](std::function<void(int)> done) { web_->setField(qs(name), qs(value), checkedState(value), std::move(done)); },
                       found))
    return failed(why, kNoAnswer);
  if (found == 0) return failed(why, "the page's first form has no field \"" + name + "\"");
  return true;
}

bool frmBrowser::submitForm(std::string* why) {
  if (!web_) return failed(why, kNoWebPage);
  bool found = false;
  if (!pageAnswer<bool>([&](std::function<void(bool)> done) { web_->submitForm(std::move(done)); }, found))
    return failed(why, kNoAnswer);
  if (!found) return failed(why, "the page has no form");
  // A submission leads to a new page, so waitForPage will wait for it.
  awaitingPage_ = true;
  return true;
}

bool frmBrowser::clickLink(const std::string& text, std::string* why) {
  if (!web_) return failed(why, kNoWebPage);
  bool found = false;
  if (!pageAnswer<bool>([&](std::function<void(bool)> done) { web_->clickLink(qs(text), std::move(done)); }, found))
    return failed(why, kNoAnswer);
  if (!found) return failed(why, "the page has no link \"" + text + "\"");
  awaitingPage_ = true;
  return true;
}

void frmBrowser::setFormElement(const std::string& name, const std::string& value) {
  if (!web_) return;
  // No callback: the field is set without waiting for the page's answer.
  web_->setField(qs(name), qs(value), checkedState(value), nullptr);
}

// Buttons sit 8 pixels above the bottom edge and the page fills the space above them; with a right
// edge of 719 and a width of 84, Close starts at 627 and Print at 535, 8 pixels to its left.
void frmBrowser::layoutFields() {
  const QRect c = contentRect();
  const int buttonHeight = 28, gap = 8;
  const int buttonTop = c.bottom() - gap - buttonHeight;
  pageWidget()->setGeometry(c.left() + gap, c.top() + gap, c.width() - 2 * gap, buttonTop - gap - (c.top() + gap));
  const int w = std::max(84, cmdOK_->sizeHint().width());
  cmdOK_->setGeometry(c.right() - gap - w, buttonTop, w, buttonHeight);
  cmdPrint_->setGeometry(c.right() - 2 * gap - 2 * w, buttonTop, w, buttonHeight);
}

bool frmBrowser::printWebPage() {
  // The printer and the outcome live until the web engine is done with them, however long that is.
  struct Job {
    std::unique_ptr<PrinterLink> printer;
    std::optional<bool> printed;
  };
  // Shared with the engine's callback so a late answer after the wait has ended still writes to
  // live memory.
  auto job = std::make_shared<Job>();
  auto done = [job](bool ok) { job->printed = ok; };
  // With no print-to folder the print dialog is shown and cancelling returns false; with one, the
  // page goes to the folder's next PDF name with no dialog.
  if (printToFolder().empty()) {
    job->printer = openPrinterForDialog("");
    if (!job->printer) return false;
    if (job->printer->makeDialog(this)->exec() != QDialog::Accepted) return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (job->printer) web_->print(&job->printer->printer(), done);
  else web_->printToPdf(qpath(nextPdfName(printToFolder())), done);
  // Waits up to two minutes; a print that answers later counts as failed.
  const bool answered = waitUntil([&job] { return job->printed.has_value(); }, 120000);
  QApplication::restoreOverrideCursor();
  return answered && *job->printed;
}

bool frmBrowser::printPage() {
  if (web_) return printWebPage();
  // Nothing loaded yet, so nothing to print.
  if (html_.empty() && page_.empty()) return false;
  const std::string pdfFile = printToFolder().empty() ? std::string() : nextPdfName(printToFolder());
  const std::unique_ptr<PrinterLink> printer = openPrinterForDialog(pdfFile);
  if (!printer) return false;
  if (pdfFile.empty() && runDialog(*printer->makeDialog(this)) != QDialog::Accepted) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The page at 96 pixels an inch across the printable width, cut into pages.
  const QRectF area = printer->printablePixels();
  // The page is laid out at 96 pixels an inch; at 600 dots an inch the scale is 6.25, so a
  // printable width of 4800 dots gives a 768-pixel layout, and each slice is drawn scaled back up
  // by 6.25.
  const double scale = printer->resolution() / 96.0;
  const int widthPx = std::max(100, static_cast<int>(area.width() / scale));
  const QImage page = renderPage(html_, folderOf(page_), *HtmlArea_, widthPx);
  const int sliceHeight = std::max(1, static_cast<int>(area.height() / scale));
  QPainter painter;
  bool ok = painter.begin(&printer->device());
  // A new printer page starts before each slice but the first; the loop stops at the first
  // failure.
  for (int top = 0; ok && top < page.height(); top += sliceHeight) {
    if (top > 0) ok = printer->device().newPage();
    const QImage slice = page.copy(0, top, page.width(), std::min(sliceHeight, page.height() - top));
    painter.drawImage(QRectF(0, 0, slice.width() * scale, slice.height() * scale), slice);
  }
  // end() runs only when begin() succeeded, and its result joins the earlier outcome.
  if (painter.isActive()) ok = painter.end() && ok;
  QApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace quiz::ui
