#pragma once
// frmBrowser: a web page the script shows (command.showhtml). There is no web engine here: a local
// page is rendered by the system's own HTML label (HtmlArea); its links to other local pages load
// in the same window, links to web addresses open in the system's default browser. Print prints
// the page as it is rendered (through the print dialog, or to a PDF with --print-to).
#include <functional>
#include <string>

#include "common/ui/dialog_frame.h"

class QPushButton;

namespace quiz::ui {

class HTMLLabel;

// Loads a local page into an HTML label, its pictures looked up beside the page; false when the
// page cannot be read. The page's text (Windows-1252) is returned through html.
bool loadPageInto(HTMLLabel& label, const std::string& nativePath, std::string* html = nullptr);

class frmBrowser : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmBrowser(QWidget* parent = nullptr);

  // Loads a local page; false when it cannot be read. Once the window is shown, every page that
  // has finished loading is handed to the document-complete call with its body's outer HTML.
  bool loadPage(const std::string& nativePath);
  void setDocumentComplete(std::function<void(const std::string& bodyHtml)> call) { complete_ = std::move(call); }
  // A link chosen on the page: a local page loads here, a web address opens outside.
  void followLink(const std::string& href);
  // Prints the page as rendered; false when nothing was printed.
  bool printPage();

  HTMLLabel* htmlArea() const { return HtmlArea_; }
  QPushButton* printButton() const { return cmdPrint_; }
  QPushButton* closeButton() const { return cmdOK_; }
  const std::string& pagePath() const { return page_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void layoutFields() override;

 private:
  void documentComplete();

  HTMLLabel* HtmlArea_;
  QPushButton* cmdPrint_;
  QPushButton* cmdOK_;
  std::function<void(const std::string&)> complete_;
  std::string page_, html_;
  bool pendingComplete_ = false;
};

}  // namespace quiz::ui
