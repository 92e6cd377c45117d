#pragma once
// The windows of a sitting that are made once, when first needed, and then kept until the program
// ends: the explanation (which also shows the script's documents), the feedback after a graded
// answer (one window for both outcomes), the instructions, the exhibit (which also shows the
// script's pictures) and the marked-questions list. A script's property statements reach them before they were ever shown, and
// what a script changes in one stays for its later showings; each showing sets up afresh only what
// belongs to it (see session_windows.h).
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace quiz::ui {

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

  // The kept window of that object name, made now when it was not made yet; null for a window
  // that is not kept.
  QWidget* window(const QString& objectName);

  // Whether a showing of the window is under way (one of its own blocks may ask for another
  // window of its kind, which then gets one of its own).
  bool showing(const QWidget* window) const;
  void setShowing(const QWidget* window, bool on);

 private:
  std::unique_ptr<frmExplanation> explanation_;
  std::unique_ptr<frmTestMessage> feedback_;
  std::unique_ptr<frmHelp> help_;
  std::unique_ptr<frmFullExhibit> exhibit_;
  std::unique_ptr<frmMarkedQuestions> marked_;
  std::vector<const QWidget*> showing_;
};

// The program's kept windows; null (the default) makes each showing use a window of its own.
KeptWindows* keptWindows();
void setKeptWindows(KeptWindows* windows);

}  // namespace quiz::ui
