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
#include "examrun/ui/question_area.h"
#include "examrun/ui/session_windows.h"
#include "results/report_printer.h"
#include "results/ui/frm_email.h"
#include "results/ui/qt_print_device.h"
#include "script/script_engine.h"
#include "textview/ui/html_label_widget.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"
#include "common/ui/qt_colour.h"

namespace quiz::ui {

ExamrunCommandWindows::ExamrunCommandWindows(TestData& data, Prompts& prompts, Platform& platform)
    : data_(data), prompts_(prompts), platform_(platform) {}

ExamrunCommandWindows::~ExamrunCommandWindows() = default;

void ExamrunCommandWindows::setMainWindow(frmMain* window) {
  window_ = window;
  if (!window_) return;
  // What the script chose before the window opened.
  window_->displaySettings() = pendingSettings_;
  if (!reviewMode_.empty()) window_->session().setReviewMode(reviewMode_);
  if (documentShown_) window_->setExplanationText(documentText_);
}

QWidget* ExamrunCommandWindows::owner() const {
  if (window_) return window_;
  return dialogSettings().owner.data();
}

// ---- documents, pictures and pages ----------------------------------------------------------------

void ExamrunCommandWindows::showDocument(const std::string& text) {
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
  std::function<QSize(QSize)> sizeFor;
  if (request.stretch)
    sizeFor = [&request](QSize natural) {
      return QSize(script::pictureExtentPixels(request.width, natural.width()),
                   script::pictureExtentPixels(request.height, natural.height()));
    };
  return showPictureWindow(owner(), request.nativePath, request.shownName, sizeFor, *runner_);
}

bool ExamrunCommandWindows::showBrowser(const std::string& page) {
  // There is no web engine here: web addresses go to the system's browser.
  if (isWebAddress(page)) {
    platform_.openDocument(page);
    return true;
  }
  frmBrowser window(owner());
  if (!window.loadPage(page)) return false;
  window.setDocumentComplete([this](const std::string& body) {
    if (engine_) engine_->runBlock("onshowhtmldocument");
    browserSource_ = body;
  });
  runDisplayWindow(window, "frmBrowser", *runner_);
  return true;
}

void ExamrunCommandWindows::showInlinePage(const std::string& page) {
  if (!window_ || isWebAddress(page)) return;
  if (auto* wb1 = window_->findChild<HTMLLabel*>("wb1")) loadPageInto(*wb1, page);
}

bool ExamrunCommandWindows::openSplash(const std::string& nativePath) {
  closeSplash();
  auto splash = std::make_unique<frmSplash>(owner());
  if (!splash->loadPicture(nativePath)) return false;
  runner_->record("window", {"frmSplash"});
  splash->showAtScreenMiddle();
  splash_ = std::move(splash);
  return true;
}

void ExamrunCommandWindows::closeSplash() {
  if (!splash_) return;
  splash_->close();
  splash_.reset();
}

void ExamrunCommandWindows::refresh() {
  QWidget* active = QApplication::activeWindow();
  if (!active) active = window_;
  if (active) active->repaint();
}

// ---- printing and mail --------------------------------------------------------------------------------

bool ExamrunCommandWindows::printText(const std::string& text) {
  std::unique_ptr<QtPrintDevice> device = QtPrintDevice::open();
  if (!device) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool sent = results::printTextDocument(*device, text);
  QApplication::restoreOverrideCursor();
  return sent;
}

void ExamrunCommandWindows::showMail(const script::MailRequest& request) {
  frmEmail window(prompts_, owner());
  window.setRunner(*runner_);
  window.run(results::mail::MailJob{request.settings.server, request.settings.sender, request.settings.recipient,
                                    request.body, request.attachmentPath});
}

// ---- the main window ------------------------------------------------------------------------------------

void ExamrunCommandWindows::setReviewMode(const std::string& mode) {
  reviewMode_ = mode;
  if (window_) window_->session().setReviewMode(mode);
}

QuestionDisplaySettings& ExamrunCommandWindows::displaySettings() {
  return window_ ? window_->displaySettings() : pendingSettings_;
}

void ExamrunCommandWindows::setQuestionTextColour(Rgb colour) {
  if (!window_) return;
  if (auto* area = window_->findChild<QuestionArea*>("picQuestionArea"))
    area->setTextColour(toQColor(colour));
}

bool ExamrunCommandWindows::sessionRunning() { return window_ && window_->session().running(); }

script::AnswerBoxState ExamrunCommandWindows::answerBox(int box) {
  script::AnswerBoxState state;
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

bool ExamrunCommandWindows::typedAnswerQuestion() { return window_ && vb::trim(data_.current().kind) == "3"; }

void ExamrunCommandWindows::setTypedAnswer(const std::string& text) {
  if (window_ && window_->typedAnswerBox()) window_->typedAnswerBox()->setPlainText(qs(text));
}

}  // namespace quiz::ui
