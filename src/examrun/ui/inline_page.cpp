#include "examrun/ui/inline_page.h"

#include <QEvent>
#include <QUrl>
#include <QWidget>

#include "common/vbtext.h"
#include "examrun/browser_page.h"
#include "examrun/ui/frm_browser.h"
#include "results/xml_escape.h"
#include "textview/ui/html_label_widget.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

InlinePage::InlinePage(HTMLLabel& label, MakeView makeView) : label_(label), makeView_(std::move(makeView)) {
  label_.installEventFilter(this);
  connect(&label_, &HTMLLabel::HyperlinkClick, this, [this](const QString&) {
    if (link_.empty()) return;
    if (Platform* platform = dialogSettings().platform) platform->openDocument(link_);
  });
}

// The web view goes while the label, its parent, is still there.
InlinePage::~InlinePage() {
  web_.reset();
  label_.removeEventFilter(this);
}

void InlinePage::setLocalFolder(const std::string& nativeFolder) {
  folder_ = nativeFolder;
  if (web_) web_->setLocalFolder(qpath(folder_));
}

bool InlinePage::load(const std::string& target) {
  if (isWebAddress(target)) {
    if (loadWebAddress(target)) return true;
    showLink(target);
    return true;
  }
  std::string html;
  if (!loadPageInto(label_, target, &html)) return false;
  endLink();
  showWebView(false);
  return true;
}

bool InlinePage::loadWebAddress(const std::string& address) {
  if (!web_ && !triedView_) {
    triedView_ = true;
    web_ = makeView_ ? makeView_(&label_) : nullptr;
    if (web_) {
      web_->widget()->setObjectName("wb1Page");
      web_->widget()->setAccessibleName("Page");
      web_->setLocalFolder(qpath(folder_));
      WebPageView::Handlers handlers;
      handlers.loaded = [this](bool, const QString& title, const QString&) {
        awaiting_ = false;
        if (loaded_) loaded_(fromQs(title));
      };
      handlers.refused = [this](const QUrl&) { awaiting_ = web_ && web_->loading(); };
      web_->setHandlers(std::move(handlers));
    }
  }
  if (!web_) return false;
  const QUrl url(qs(vb::trim(address)));
  if (!url.isValid()) return false;
  awaiting_ = true;
  web_->load(url);
  // An address the view does not take is refused at once.
  awaiting_ = web_->loading();
  if (!awaiting_) return false;
  endLink();
  showWebView(true);
  return true;
}

void InlinePage::showLink(const std::string& address) {
  const std::string text = vb::replaceAll(results::xmlEscape(vb::trim(address)), "\"", "&#034;");
  if (link_.empty()) anchorsBefore_ = label_.enableAnchors();
  link_ = vb::trim(address);
  showWebView(false);
  label_.setEnableAnchors(true);
  label_.setDocumentHTML(qs("<html><body><a href=\"" + text + "\">" + text + "</a></body></html>"));
}

void InlinePage::endLink() {
  if (link_.empty()) return;
  link_.clear();
  label_.setEnableAnchors(anchorsBefore_);
}

void InlinePage::showWebView(bool on) {
  webShown_ = on;
  if (!web_) return;
  QWidget* view = web_->widget();
  view->setGeometry(label_.rect());
  view->setVisible(on && label_.isVisible());
  if (on) view->raise();
}

bool InlinePage::waitForPage(std::string* why) {
  if (!web_ || waitUntil([this] { return !awaiting_; }, kPageWaitMs)) return true;
  if (why) *why = pageDidNotLoad();
  return false;
}

bool InlinePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &label_ && web_) {
    QWidget* view = web_->widget();
    switch (event->type()) {
      // The web view covers the label whatever size the script gives it.
      case QEvent::Resize: view->setGeometry(label_.rect()); break;
      // Hidden and shown with the label, by name, and the window drawn whole: a web view hidden
      // only through its parent left a black patch on the window until it was drawn again.
      case QEvent::Hide:
        view->hide();
        label_.window()->update();
        break;
      case QEvent::Show: view->setVisible(webShown_); break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quiz::ui
