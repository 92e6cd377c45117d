#pragma once
// The embedded web page of the browser window, as examrun sees it. The page itself lives in a
// module (quiz_webview, built where Qt WebEngine is installed; common/ui/optional_module.h) that
// examrun loads the first time a browser window opens, so that the program starts without the web
// engine. Without the module the browser window shows local pages in the HTML label.
//
// Everything the page reports arrives later on the event loop: a page has loaded, the first form
// was read before a navigation, a field was set. Texts are Qt strings as the page has them.
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class QWidget;

namespace quiz::ui {

// One (name, value) pair of a form, in element order.
using WebFormFields = std::vector<std::pair<QString, QString>>;

class WebPageView {
 public:
  virtual ~WebPageView() = default;

  struct Handlers {
    // A page finished loading (ok false when it could not be loaded), with its title and the
    // body's outer HTML.
    std::function<void(bool ok, const QString& title, const QString& bodyHtml)> loaded;
    // Before a link or a form submission leaves the page: the first form's fields (a check box
    // gives "True" or "False", a radio button only when checked), or nullopt when the page has
    // no form or it could not be read. The navigation goes ahead once this returns.
    std::function<void(const std::optional<WebFormFields>& fields)> beforeNavigation;
    // A navigation or a request the page was not allowed to make (a local file outside the
    // allowed folder).
    std::function<void(const QUrl& url)> refused;
  };

  // The widget to place in the window.
  virtual QWidget* widget() = 0;
  virtual void setHandlers(Handlers handlers) = 0;
  // Local files may be loaded only from this folder and below (a native path); empty: none.
  virtual void setLocalFolder(const QString& folder) = 0;
  virtual void load(const QUrl& url) = 0;
  // True from a load until its loaded handler has run.
  virtual bool loading() const = 0;

  // Sets the element NAME of the first form: a text-like element takes VALUE; a single check box
  // or radio button takes CHECKED (left as it is when nullopt); among several elements of that
  // name, the check box or radio button whose value is VALUE is checked and the others are not.
  // DONE gets the number of elements found.
  virtual void setField(const QString& name, const QString& value, std::optional<bool> checked,
                        std::function<void(int)> done) = 0;
  // Submits the first form as its first submit button would; DONE gets false when there is none.
  virtual void submitForm(std::function<void(bool)> done) = 0;
  // Clicks the first link whose text (trimmed) is TEXT, in any letter case.
  virtual void clickLink(const QString& text, std::function<void(bool)> done) = 0;

  // Prints the page to a PDF file, or on a printer; DONE tells whether it was printed.
  virtual void printToPdf(const QString& path, std::function<void(bool)> done) = 0;
  virtual void print(QPrinter* printer, std::function<void(bool)> done) = 0;
};

inline constexpr const char* kWebViewModule = "quiz_webview";
// extern "C" WebPageView* quiz_create_web_page_view(QWidget* parent): a new page view.
inline constexpr const char* kCreateWebPageView = "quiz_create_web_page_view";
using CreateWebPageView = WebPageView* (*)(QWidget* parent);

// A page view from the module, or null when the module is not there or cannot be loaded (the
// reason goes to standard error once).
std::unique_ptr<WebPageView> makeWebPageView(QWidget* parent);

// How long a replay waits for a page to answer.
inline constexpr int kPageWaitMs = 30000;
// Runs the event loop until DONE is true or MS milliseconds have passed; false on time-out.
bool waitUntil(const std::function<bool()>& done, int ms);
// Why a page did not arrive in time.
std::string pageDidNotLoad();

}  // namespace quiz::ui
