#pragma once
// frmBrowser: a web page the script shows (command.showhtml). With the web page module (Qt
// WebEngine, see web_page_view.h) local pages and web addresses load inside the window, the first
// form is read before each link or form submission, and setformelement( reaches the page. Without
// it a local page is rendered by the system's own HTML label (HtmlArea): its links to other local
// pages load in the same window, links to web addresses open in the system's default browser, and
// there are no forms. Print prints the page (through the print dialog, or to a PDF with
// --print-to).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/dialog_frame.h"
#include "examrun/ui/web_page_view.h"

class QPushButton;

namespace quiz::ui {

class HTMLLabel;

// A form's (name, value) pairs in element order, as the script's form store takes them.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Loads a local page into an HTML label, its pictures looked up beside the page; false when the
// page cannot be read. The page's text (Windows-1252) is returned through html.
bool loadPageInto(HTMLLabel& label, const std::string& nativePath, std::string* html = nullptr);

class frmBrowser : public DialogFrame {
  Q_OBJECT
 public:
  // Shows pages in the HTML label, or in WEB when given.
  explicit frmBrowser(QWidget* parent = nullptr, std::unique_ptr<WebPageView> web = nullptr);
  // Shows pages in a web page of the web engine when it can start, else in the HTML label.
  struct WithWebEngine {};
  frmBrowser(WithWebEngine, QWidget* parent);
  ~frmBrowser() override;

  bool hasWebPage() const { return web_ != nullptr; }
  // The folder whose local files pages may load (the test folder); pages of other folders are
  // refused. The HTML label loads only the pages it is given and their neighbours.
  void setLocalFolder(const std::string& nativeFolder);

  // Loads a local page (a native path) or, with a web page, a web address; false when a local page
  // cannot be read or is outside the local folder, or a web address cannot be shown here. Once the
  // window is shown, every page that has finished loading is handed to the document-complete call
  // with its body's outer HTML and its title.
  bool loadPage(const std::string& target);
  void setDocumentComplete(std::function<void(const std::string& bodyHtml)> call) {
    complete_ = [call = std::move(call)](const std::string& body, const std::string&) { call(body); };
  }
  void setDocumentComplete(std::function<void(const std::string& bodyHtml, const std::string& title)> call) {
    complete_ = std::move(call);
  }
  // Before a link or a form submission leaves a web page: the first form's fields, or nullopt
  // when the page has none.
  void setBeforeNavigation(std::function<void(const std::optional<FormFields>&)> call) { beforeNavigation_ = std::move(call); }
  // A link chosen on the label's page: a local page loads here, a web address opens outside.
  void followLink(const std::string& href);
  // Prints the page; false when nothing was printed.
  bool printPage();

  // What the student does on a web page, for replays; each waits (a bounded time) for the page to
  // answer. false, with the reason, when it cannot be done.
  bool waitForPage(std::string* why);
  bool setField(const std::string& name, const std::string& value, std::string* why);
  bool submitForm(std::string* why);
  bool clickLink(const std::string& text, std::string* why);
  // setformelement(: a field of the page's first form; does nothing without a web page.
  void setFormElement(const std::string& name, const std::string& value);

  HTMLLabel* htmlArea() const { return HtmlArea_; }
  QPushButton* printButton() const { return cmdPrint_; }
  QPushButton* closeButton() const { return cmdOK_; }
  const std::string& pagePath() const { return page_; }

  // A showing of the kept window: the last showing's page, its text and its calls are set aside.
  void startShowing() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void layoutFields() override;

 private:
  void documentComplete();
  void connectWebPage();
  bool printWebPage();
  QWidget* pageWidget() const;

  HTMLLabel* HtmlArea_ = nullptr;
  std::unique_ptr<WebPageView> web_;
  QPushButton* cmdPrint_;
  QPushButton* cmdOK_;
  std::function<void(const std::string&, const std::string&)> complete_;
  std::function<void(const std::optional<FormFields>&)> beforeNavigation_;
  std::string page_, html_, title_, folder_;
  bool pendingComplete_ = false;
  bool awaitingPage_ = false;  // a load, link or submission whose page has not arrived yet
};

}  // namespace quiz::ui
