#include "examrun/ui/kept_windows.h"

#include "examrun/ui/frm_explanation.h"
#include "examrun/ui/frm_full_exhibit.h"
#include "examrun/ui/frm_help.h"
#include "examrun/ui/frm_marked_questions.h"
#include "examrun/ui/frm_test_message.h"
#include "common/ui/kept_prompts.h"
#include "common/ui/showing_window.h"

namespace quiz::ui {

namespace {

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

QWidget* KeptWindows::window(const QString& objectName) {
  if (objectName == "frmExplanation") return &explanation();
  if (objectName == "frmTestMessage") return &feedback();
  if (objectName == "frmHelp") return &help();
  if (objectName == "frmFullExhibit") return &exhibit();
  if (objectName == "frmMarkedQuestions") return &markedQuestions();
  return prompts_ ? prompts_->window(objectName) : nullptr;
}

}  // namespace quiz::ui
