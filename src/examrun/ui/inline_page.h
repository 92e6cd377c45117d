#pragma once
// wb1, the page a script shows in the main window's question area (command.showinlinehtml). A local
// page is rendered by the HTML label, as it always was. A web address loads in a web page view
// (web_page_view.h) laid over the label and sized with it; that view is made at the first web
// address, so a sitting that never shows one never starts the web engine. Its pages may load local
// files of the test folder only, as in the browser window. Without the web engine (or when the view
// refuses the address, as it does a mail address) the label shows the address as a link that opens
// in the system's browser.
//
// Failures are not reported: a page that cannot be shown leaves the area as it was.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "examrun/ui/web_page_view.h"

namespace quiz::ui {

class HTMLLabel;

class InlinePage : public QObject {
 public:
  using MakeView = std::function<std::unique_ptr<WebPageView>(QWidget* parent)>;
  explicit InlinePage(HTMLLabel& label, MakeView makeView = makeWebPageView);
  ~InlinePage() override;

  // The folder whose local files web pages may load (the test folder).
  void setLocalFolder(const std::string& nativeFolder);
  // Each page that finishes loading in the web view, with its title.
  void setLoaded(std::function<void(const std::string& title)> call) { loaded_ = std::move(call); }

  // A local page (a native path) or a web address; false when it cannot be shown.
  bool load(const std::string& target);
  // Waits (a bounded time) until the web view's page has arrived; true at once when none is on
  // its way. false, with the reason, on time-out.
  bool waitForPage(std::string* why);

  // The web view once one was made, whether or not it is shown now.
  QWidget* webWidget() const { return web_ ? web_->widget() : nullptr; }
  // The address the label's link opens, while the label shows one.
  const std::string& linkAddress() const { return link_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool loadWebAddress(const std::string& address);
  void showLink(const std::string& address);
  void endLink();
  void showWebView(bool on);

  HTMLLabel& label_;
  MakeView makeView_;
  std::unique_ptr<WebPageView> web_;
  bool triedView_ = false;  // a view was asked for once; without the module it is not asked again
  bool awaiting_ = false;   // a page is on its way to the web view
  bool webShown_ = false;   // the label's place belongs to the web view (when the label is shown)
  bool anchorsBefore_ = false;  // whether the label took link clicks before it showed a link
  std::string folder_, link_;
  std::function<void(const std::string&)> loaded_;
};

}  // namespace quiz::ui
