/*
 * Keeps the program-wide KeptWindows pointer and hands out each window on demand, most through
 * madeOnce on their own unique_ptr. The e-mail and score windows wait for the prompts (and, for
 * the score, the test data) and give null until then, while the browser is made with the web
 * engine's page. window() maps an object name to one of these, falling back to the prompts' kept
 * windows.
 */
#include "examrun/ui/kept_windows.h"

#include "delivery/ui/frm_nquestions.h"
#include "examrun/ui/frm_browser.h"
#include "examrun/ui/frm_drag_and_drop.h"
#include "examrun/ui/frm_explanation.h"
#include "examrun/ui/frm_full_exhibit.h"
#include "examrun/ui/frm_help.h"
#include "examrun/ui/frm_hot_spot.h"
#include "examrun/ui/frm_marked_questions.h"
#include "examrun/ui/frm_splash.h"
#include "examrun/ui/frm_test_message.h"
#include "results/ui/frm_email.h"
#include "results/ui/frm_score.h"
#include "common/ui/kept_prompts.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/showing_window.h"

namespace quiz::ui {

namespace {

// A function-local static, so the pointer is null from its first use whatever the start-up order;
// returning a reference lets setKeptWindows write it.
KeptWindows*& installed() {
  static KeptWindows* windows = nullptr;
  return windows;
}

}  // namespace

KeptWindows* keptWindows() { return installed(); }
void setKeptWindows(KeptWindows* windows) { installed() = windows; }

KeptWindows::KeptWindows() = default;
KeptWindows::~KeptWindows() = default;

frmExplanation& KeptWindows::explanation() { return madeOnce(explanation_); }
frmTestMessage& KeptWindows::feedback() { return madeOnce(feedback_); }
frmHelp& KeptWindows::help() { return madeOnce(help_); }
frmFullExhibit& KeptWindows::exhibit() { return madeOnce(exhibit_); }
frmMarkedQuestions& KeptWindows::markedQuestions() { return madeOnce(marked_); }
frmNQuestions& KeptWindows::questionCount() { return madeOnce(questionCount_); }
frmHotSpot& KeptWindows::hotSpot() { return madeOnce(hotSpot_); }
frmDragAndDrop& KeptWindows::dragAndDrop() { return madeOnce(dragAndDrop_); }
frmSplash& KeptWindows::splash() { return madeOnce(splash_); }

frmEmail* KeptWindows::email() {
  // Made only once the prompts are set and then kept, so a later setPrompts does not remake it.
  if (!email_ && prompts_) email_ = std::make_unique<frmEmail>(*prompts_);
  return email_.get();
}

frmBrowser& KeptWindows::browser() {
  if (!browser_) browser_ = std::make_unique<frmBrowser>(frmBrowser::WithWebEngine{}, nullptr);
  return *browser_;
}

frmScore* KeptWindows::score() {
  // Needs both the test data and the prompts; each is taken as it stands at the first call that
  // has both.
  if (!score_ && data_ && prompts_) score_ = std::make_unique<frmScore>(*data_, *prompts_);
  return score_.get();
}

QWidget* KeptWindows::window(const QString& objectName) {
  if (objectName == "frmExplanation") return &explanation();
  if (objectName == "frmTestMessage") return &feedback();
  if (objectName == "frmHelp") return &help();
  if (objectName == "frmFullExhibit") return &exhibit();
  if (objectName == "frmMarkedQuestions") return &markedQuestions();
  if (objectName == "frmNQuestions") return &questionCount();
  if (objectName == "frmHotSpot") return &hotSpot();
  if (objectName == "frmDragAndDrop") return &dragAndDrop();
  if (objectName == "frmSplash") return &splash();
  if (objectName == "frmEmail") return email();
  if (objectName == "frmScore") return score();
  if (objectName == "frmBrowser") return &browser();
  // Names not matched above go to the prompts' kept windows, or give null when no prompts are set;
  // the e-mail and score branches may also give null.
  return prompts_ ? prompts_->windows().window(objectName) : nullptr;
}

}  // namespace quiz::ui
