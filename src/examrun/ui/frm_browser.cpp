#include "examrun/ui/frm_browser.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "common/paths.h"
#include "examrun/browser_page.h"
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
  const size_t slash = nativePath.rfind(paths::kSeparator);
  return slash == std::string::npos ? std::string("./") : nativePath.substr(0, slash + 1);
}

QImage pictureBeside(const std::string& pageFolder, const QString& source) {
  const PageLink link = resolvePageLink(pageFolder + "page", fromQs(source));
  if (link.web || link.target.empty()) return {};
  return readPicture(link.target);
}

// The page laid out at a width in pixels and painted on one tall image.
QImage renderPage(const std::string& html, const std::string& pageFolder, const HTMLLabel& shown, int widthPx) {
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

  QImage probe(widthPx, 16, QImage::Format_ARGB32_Premultiplied);
  double bottom = 16;
  {
    QPainter painter(&probe);
    textview::QtSurface surface(&painter, widthPx, 16);
    model.layout(surface);
    bottom = model.currentLayout().documentBottom;
  }
  const int heightPx = std::clamp(static_cast<int>(bottom) + 20, 16, 60000);
  QImage page(widthPx, heightPx, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  QPainter painter(&page);
  textview::QtSurface surface(&painter, widthPx, heightPx);
  model.layout(surface);
  model.paint(surface);
  return page;
}

}  // namespace

bool loadPageInto(HTMLLabel& label, const std::string& nativePath, std::string* html) {
  std::string text;
  if (nativePath.empty() || paths::isDirectory(nativePath) || !paths::readFile(nativePath, text, paths::kMaxTextFileBytes)) return false;
  const std::string folder = folderOf(nativePath);
  // One connection per label: the folder of the page it shows now.
  label.setProperty("pageFolder", qpath(folder));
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

frmBrowser::frmBrowser(QWidget* parent) : DialogFrame(browserFrame(), parent) {
  setTitle("Browser");
  messageField()->hide();
  HtmlArea_ = new HTMLLabel(this);
  HtmlArea_->setObjectName("HtmlArea");
  HtmlArea_->setBackColor(Qt::white);
  HtmlArea_->setEnableScroll(true);
  HtmlArea_->setEnableAnchors(true);
  connect(HtmlArea_, &HTMLLabel::HyperlinkClick, this, [this](const QString& href) { followLink(fromQs(href)); });

  cmdPrint_ = makeFrameButton("&Print", "cmdPrint", this);
  cmdOK_ = makeFrameButton("&Close", "cmdOK", this);
  setMainButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { printPage(); });
  setDefaultSize(720, 540);
}

bool frmBrowser::loadPage(const std::string& nativePath) {
  std::string html;
  if (!loadPageInto(*HtmlArea_, nativePath, &html)) return false;
  page_ = nativePath;
  html_ = std::move(html);
  pendingComplete_ = true;
  if (isVisible()) documentComplete();
  return true;
}

void frmBrowser::documentComplete() {
  if (!pendingComplete_) return;
  pendingComplete_ = false;
  if (complete_) complete_(bodyOuterHtml(html_));
}

void frmBrowser::followLink(const std::string& href) {
  const PageLink link = resolvePageLink(page_, href);
  if (link.target.empty()) return;
  if (link.web) {
    if (Platform* platform = dialogSettings().platform) platform->openDocument(link.target);
    return;
  }
  // A page that cannot be read leaves the current one in place.
  loadPage(link.target);
}

void frmBrowser::showEvent(QShowEvent* event) {
  DialogFrame::showEvent(event);  // the load block runs first
  documentComplete();
}

void frmBrowser::layoutFields() {
  const QRect c = contentRect();
  const int buttonHeight = 28, gap = 8;
  const int buttonTop = c.bottom() - gap - buttonHeight;
  HtmlArea_->setGeometry(c.left() + gap, c.top() + gap, c.width() - 2 * gap, buttonTop - gap - (c.top() + gap));
  const int w = std::max(84, cmdOK_->sizeHint().width());
  cmdOK_->setGeometry(c.right() - gap - w, buttonTop, w, buttonHeight);
  cmdPrint_->setGeometry(c.right() - 2 * gap - 2 * w, buttonTop, w, buttonHeight);
}

bool frmBrowser::printPage() {
  if (html_.empty() && page_.empty()) return false;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!printToFolder().empty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(qpath(nextPdfName(printToFolder())));
  } else {
    QPrintDialog dialog(printer.get(), this);
    if (runDialog(dialog) != QDialog::Accepted) return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The page at 96 pixels an inch across the printable width, cut into pages.
  const QRectF area = printer->pageRect(QPrinter::DevicePixel);
  const double scale = printer->resolution() / 96.0;
  const int widthPx = std::max(100, static_cast<int>(area.width() / scale));
  const QImage page = renderPage(html_, folderOf(page_), *HtmlArea_, widthPx);
  const int sliceHeight = std::max(1, static_cast<int>(area.height() / scale));
  QPainter painter;
  bool ok = painter.begin(printer.get());
  for (int top = 0; ok && top < page.height(); top += sliceHeight) {
    if (top > 0) ok = printer->newPage();
    const QImage slice = page.copy(0, top, page.width(), std::min(sliceHeight, page.height() - top));
    painter.drawImage(QRectF(0, 0, slice.width() * scale, slice.height() * scale), slice);
  }
  if (painter.isActive()) ok = painter.end() && ok;
  QApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace quiz::ui
