#include "examrun/ui/kept_windows.h"

#include <algorithm>

#include "examrun/ui/frm_explanation.h"
#include "examrun/ui/frm_full_exhibit.h"
#include "examrun/ui/frm_help.h"
#include "examrun/ui/frm_marked_questions.h"
#include "examrun/ui/frm_test_message.h"

namespace quiz::ui {

namespace {

KeptWindows*& installed() {
  static KeptWindows* windows = nullptr;
  return windows;
}

template <class Window>
Window& made(std::unique_ptr<Window>& slot) {
  if (!slot) slot = std::make_unique<Window>();
  return *slot;
}

}  // namespace

KeptWindows* keptWindows() { return installed(); }
void setKeptWindows(KeptWindows* windows) { installed() = windows; }

KeptWindows::KeptWindows() = default;
KeptWindows::~KeptWindows() = default;

frmExplanation& KeptWindows::explanation() { return made(explanation_); }
frmTestMessage& KeptWindows::feedback() { return made(feedback_); }
frmHelp& KeptWindows::help() { return made(help_); }
frmFullExhibit& KeptWindows::exhibit() { return made(exhibit_); }
frmMarkedQuestions& KeptWindows::markedQuestions() { return made(marked_); }

QWidget* KeptWindows::window(const QString& objectName) {
  if (objectName == "frmExplanation") return &explanation();
  if (objectName == "frmTestMessage") return &feedback();
  if (objectName == "frmHelp") return &help();
  if (objectName == "frmFullExhibit") return &exhibit();
  if (objectName == "frmMarkedQuestions") return &markedQuestions();
  return nullptr;
}

bool KeptWindows::showing(const QWidget* window) const {
  return std::find(showing_.begin(), showing_.end(), window) != showing_.end();
}

void KeptWindows::setShowing(const QWidget* window, bool on) {
  std::erase(showing_, window);
  if (on) showing_.push_back(window);
}

}  // namespace quiz::ui
