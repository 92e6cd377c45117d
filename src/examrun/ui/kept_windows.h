#pragma once
// The windows of a sitting that are made once, when first needed, and then kept until the program
// ends: the explanation (which also shows the script's documents), the feedback after a graded
// answer (one window for both outcomes), the instructions, the exhibit (which also shows the
// script's pictures) and the marked-questions list. A script's property statements reach them before they were ever shown, and
// what a script changes in one stays for its later showings; each showing sets up afresh only what
// belongs to it (see session_windows.h).
#include <QString>
#include <memory>

class QWidget;

namespace quiz::ui {

class KeptPrompts;
class frmExplanation;
class frmFullExhibit;
class frmHelp;
class frmMarkedQuestions;
class frmTestMessage;

class KeptWindows {
 public:
  KeptWindows();
  ~KeptWindows();
  KeptWindows(const KeptWindows&) = delete;
  KeptWindows& operator=(const KeptWindows&) = delete;

  // Each window, made hidden at the first call. They belong to no window: the dialog stack
  // (window_stack.h) sets the window each one stands over when it is shown.
  frmExplanation& explanation();
  frmTestMessage& feedback();
  frmHelp& help();
  frmFullExhibit& exhibit();
  frmMarkedQuestions& markedQuestions();

  // The program's prompt windows, which the shared prompts keep (null: none).
  void setPrompts(KeptPrompts* prompts) { prompts_ = prompts; }

  // The kept window of that object name (one of these or of the prompts), made now when it was
  // not made yet; null for a window that is not kept.
  QWidget* window(const QString& objectName);

 private:
  std::unique_ptr<frmExplanation> explanation_;
  std::unique_ptr<frmTestMessage> feedback_;
  std::unique_ptr<frmHelp> help_;
  std::unique_ptr<frmFullExhibit> exhibit_;
  std::unique_ptr<frmMarkedQuestions> marked_;
  KeptPrompts* prompts_ = nullptr;
};

// The program's kept windows; null (the default) makes each showing use a window of its own.
KeptWindows* keptWindows();
void setKeptWindows(KeptWindows* windows);

}  // namespace quiz::ui
