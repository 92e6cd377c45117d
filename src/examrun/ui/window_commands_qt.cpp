/*
 * Carries out the script's window commands for examrun: documents, pictures, web pages, the
 * splash, printing, mail, and the main window's answer boxes. Choices the script makes before the
 * main window exists are stored here and handed over by setMainWindow. Main-window commands do
 * nothing or return defaults while there is no main window. Windows come from KeptWindows when
 * that is available and are made here otherwise. showBrowser hands the window to the runner, which
 * in a replay drives it through workBrowser.
 */
#include "examrun/ui/window_commands_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <algorithm>

#include "common/vbtext.h"
#include "examrun/browser_page.h"
#include "examrun/ui/frm_browser.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/frm_splash.h"
#include "examrun/ui/inline_page.h"
#include "examrun/ui/kept_windows.h"
#include "examrun/ui/question_area.h"
#include "examrun/ui/session_windows.h"
#include "examrun/ui/web_page_view.h"
#include "results/report_printer.h"
#include "results/ui/frm_email.h"
#include "results/ui/qt_print_device.h"
#include "script/script_engine.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/showing_window.h"
#include "common/ui/qt_text.h"
#include "common/ui/qt_colour.h"
#include "common/ui/showing_window.h"

namespace quiz::ui {

ExamrunCommandWindows::ExamrunCommandWindows(TestData& data, Prompts& prompts, Platform& platform)
    : data_(data), prompts_(prompts), platform_(platform) {}

ExamrunCommandWindows::~ExamrunCommandWindows() = default;

// A null window only clears window_; the stored settings stay for the next window.
void ExamrunCommandWindows::setMainWindow(frmMain* window) {
  window_ = window;
  if (!window_) return;
  // What the script chose before the window opened.
  window_->displaySettings() = pendingSettings_;
  if (!reviewMode_.empty()) window_->session().setReviewMode(reviewMode_);
  if (documentShown_) window_->setExplanationText(documentText_);
}

// Falls back to the owner in the dialog settings while there is no main window.
QWidget* ExamrunCommandWindows::owner() const {
  if (window_) return window_;
  return dialogSettings().owner.data();
}

// ---- documents, pictures and pages ----------------------------------------------------------------

void ExamrunCommandWindows::showDocument(const std::string& text) {
  // Stored so a main window set later also shows the text.
  documentText_ = text;
  documentShown_ = true;
  if (window_) window_->setExplanationText(text);
  SessionWindowContext context;
  context.testFolder = data_.testFolder();
  context.testTitle = data_.header().appearance.title;
  context.runner = runner_;
  showExplanationWindow(owner(), context, {text, script::kDocumentTitle});
}

bool ExamrunCommandWindows::showPicture(const script::PictureRequest& request) {
  // Left empty when not stretching, so the picture window keeps the picture's own size.
  std::function<QSize(QSize)> sizeFor;
  if (request.stretch)
    sizeFor = [&request](QSize natural) {
      return QSize(script::pictureExtentPixels(request.width, natural.width()),
                   script::pictureExtentPixels(request.height, natural.height()));
    };
  return showPictureWindow(owner(), request.nativePath, request.shownName, sizeFor, *runner_);
}

namespace {

// The student's work on a web page in a replay: browser actions until another action comes, then
// the window closes once its page has arrived.
void workBrowser(frmBrowser& window, ActionSource& actions) {
  // takeIf yields the next action only when its verb is one of these four; any other action ends
  // the loop.
  while (const auto a = actions.takeIf({"browse-wait", "form-set", "form-submit", "browser-click-link"})) {
    std::string why;
    bool done = false;
    if (a->verb == "browse-wait") {
      done = window.waitForPage(&why);
    } else if (a->verb == "form-set") {
      if (a->args.empty()) actions.fail(replay::describe(*a) + ": form-set takes a field name and a value");
      // The value is everything after the first blank: text "name John Smith" gives "John Smith",
      // and text without a blank gives "".
      const size_t blank = a->text.find(' ');
      done = window.setField(a->args[0], blank == std::string::npos ? std::string() : a->text.substr(blank + 1), &why);
    } else if (a->verb == "form-submit") {
      done = window.submitForm(&why);
    } else {
      done = window.clickLink(a->text, &why);
    }
    if (!done) actions.fail(replay::describe(*a) + ": " + why);
  }
  std::string why;
  // Whatever the last action was, the window closes only once its page has arrived.
  if (!window.waitForPage(&why)) actions.fail("frmBrowser: " + why);
  window.close();
}

}  // namespace

bool ExamrunCommandWindows::showBrowser(const std::string& page) {
  KeptWindows* kept = keptWindows();
  ShowingWindow<frmBrowser> shown(kept ? &kept->browser() : nullptr, owner(), frmBrowser::WithWebEngine{});
  frmBrowser& window = *shown;
  // Tells whether the web engine module gave this window a page view.
  const bool webPage = window.hasWebPage();
  // Without the web engine, web addresses go to the system's browser.
  if (!webPage && isWebAddress(page)) {
    platform_.openDocument(page);
    return true;
  }
  window.setLocalFolder(data_.testFolder());
  // Returns false without running the window when the page cannot be loaded.
  if (!window.loadPage(page)) return false;
  window.setDocumentComplete([this, webPage](const std::string& body, const std::string& title) {
    // A "page" record is written only when the web engine shows the page.
    if (webPage) runner_->record("page", {title});
    if (engine_) engine_->runBlock("onshowhtmldocument");
    browserSource_ = body;
  });
  window.setBeforeNavigation([this](const std::optional<FormFields>& fields) {
    // A page without a form leaves the table as it was and runs no block.
    if (!fields || !engine_) return;
    script::KeyedStore& table = engine_->formStore();
    // The table holds only the fields of the latest submission.
    table.clear();
    for (const auto& [name, value] : *fields) table.setValue(name, value);
    runner_->record("form", {std::to_string(table.count())});
    for (const auto& [name, value] : table.entries()) runner_->record("field", {name, value});
    engine_->runBlock("onsubmitform");
  });
  // The previous browser is saved and put back afterwards, so setFormElement reaches the innermost
  // browser while nested runs are under way.
  frmBrowser* const outer = std::exchange(browser_, &window);
  runner_->run(window, "frmBrowser", [&window](ActionSource& actions) { workBrowser(window, actions); });
  browser_ = outer;
  return true;
}

void ExamrunCommandWindows::setFormElement(const std::string& name, const std::string& value) {
  // Does nothing while no browser window is running.
  if (browser_) browser_->setFormElement(name, value);
}

void ExamrunCommandWindows::showInlinePage(const std::string& page) {
  if (!window_) return;
  InlinePage& inlinePage = window_->inlinePage();
  inlinePage.setLocalFolder(data_.testFolder());
  inlinePage.load(page);
}

frmSplash& ExamrunCommandWindows::splash() {
  if (KeptWindows* kept = keptWindows()) return kept->splash();
  // Made once here and reused on later calls.
  return madeOnce(splash_);
}

bool ExamrunCommandWindows::openSplash(const std::string& nativePath) {
  // Any splash already showing is hidden first.
  closeSplash();
  frmSplash& window = splash();
  // A picture that fails to load leaves the splash hidden and splashShown_ false.
  if (!window.loadPicture(nativePath)) return false;
  runner_->record("window", {"frmSplash"});
  window.showAtScreenMiddle();
  splashShown_ = true;
  return true;
}

void ExamrunCommandWindows::closeSplash() {
  // Hidden, not deleted: the window is kept for the program's life.
  if (!std::exchange(splashShown_, false)) return;
  splash().close();
}

void ExamrunCommandWindows::refresh() {
  // Repaints the active window, or the main window when the application has none.
  QWidget* active = QApplication::activeWindow();
  if (!active) active = window_;
  if (active) active->repaint();
}

// ---- printing and mail --------------------------------------------------------------------------------

bool ExamrunCommandWindows::printText(const std::string& text) {
  std::unique_ptr<QtPrintDevice> device = QtPrintDevice::open();
  // Without a print device nothing is printed and the call reports failure.
  if (!device) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool sent = results::printTextDocument(*device, text);
  // The cursor is restored whether or not the text was sent.
  QApplication::restoreOverrideCursor();
  return sent;
}

void ExamrunCommandWindows::showMail(const script::MailRequest& request) {
  KeptWindows* kept = keptWindows();
  ShowingWindow<frmEmail> window(kept ? kept->email() : nullptr, owner(), prompts_);
  window->setRunner(*runner_);
  window->run(results::mail::MailJob{request.settings.server, request.settings.sender, request.settings.recipient,
                                    request.body, request.attachmentPath});
}

// ---- the main window ------------------------------------------------------------------------------------

void ExamrunCommandWindows::setReviewMode(const std::string& mode) {
  // Stored so that a main window set later takes the same mode.
  reviewMode_ = mode;
  if (window_) window_->session().setReviewMode(mode);
}

QuestionDisplaySettings& ExamrunCommandWindows::displaySettings() {
  // Settings made before the main window exists go to pendingSettings_, which setMainWindow copies
  // in.
  return window_ ? window_->displaySettings() : pendingSettings_;
}

void ExamrunCommandWindows::setQuestionTextColour(Rgb colour) {
  if (!window_) return;
  // Does nothing when the question area cannot be found by name.
  if (auto* area = window_->findChild<QuestionArea*>("picQuestionArea"))
    area->setTextColour(toQColor(colour));
}

bool ExamrunCommandWindows::sessionRunning() { return window_ && window_->session().running(); }

script::AnswerBoxState ExamrunCommandWindows::answerBox(int box) {
  script::AnswerBoxState state;
  // Boxes are numbered 1 to 8 here and 0 to 7 on the window; out of range, the state stays
  // default.
  if (!window_ || box < 1 || box > 8) return state;
  if (QCheckBox* b = window_->answerBox(box - 1)) {
    state.visible = !b->isHidden();
    state.ticked = b->isChecked();
  }
  return state;
}

void ExamrunCommandWindows::clickAnswerBox(int box) {
  if (!window_ || box < 1 || box > 8) return;
  if (QCheckBox* b = window_->answerBox(box - 1)) b->click();
}

// Kind "3", after trimming, marks a question answered by typing.
bool ExamrunCommandWindows::typedAnswerQuestion() { return window_ && vb::trim(data_.current().kind) == "3"; }

void ExamrunCommandWindows::setTypedAnswer(const std::string& text) {
  if (window_ && window_->typedAnswerBox()) window_->typedAnswerBox()->setPlainText(qs(text));
}

}  // namespace quiz::ui
