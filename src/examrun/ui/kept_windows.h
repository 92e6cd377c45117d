#pragma once
// The windows of a sitting that are made once, when first needed, and then kept until the program
// ends: the explanation (which also shows the script's documents), the feedback after a graded
// answer (one window for both outcomes), the instructions, the exhibit (which also shows the
// script's pictures), the marked-questions list, the question count, the hot-spot and
// drag-and-drop entries, the e-mail window and the splash picture; the prompt windows are the
// shared prompts' (kept_prompts.h). A script's property statements reach them before they were
// ever shown, and what a script changes in one stays for its later showings; each showing sets up
// afresh only what belongs to it (see session_windows.h).
#include <QString>
#include <memory>

class QWidget;

namespace quiz {
class TestData;
}

namespace quiz::ui {

class QtPrompts;
class frmDragAndDrop;
class frmBrowser;
class frmEmail;
class frmScore;
class frmExplanation;
class frmHotSpot;
class frmNQuestions;
class frmSplash;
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
  frmNQuestions& questionCount();
  frmHotSpot& hotSpot();
  frmDragAndDrop& dragAndDrop();
  frmEmail* email();  // null until the prompts are set: the sending asks through them
  frmSplash& splash();
  frmBrowser& browser();  // with the web engine's page where the engine can start
  frmScore* score();  // null until the test data is set: the report is made from it

  // The program's shared prompts: their kept windows are reached here too, and the e-mail window
  // asks through them.
  void setPrompts(QtPrompts* prompts) { prompts_ = prompts; }
  // The test whose sitting the score window reports on.
  void setTestData(TestData* data) { data_ = data; }

  // The kept window of that object name (one of these or of the prompts), made now when it was
  // not made yet; null for a window that is not kept.
  QWidget* window(const QString& objectName);

 private:
  std::unique_ptr<frmExplanation> explanation_;
  std::unique_ptr<frmTestMessage> feedback_;
  std::unique_ptr<frmHelp> help_;
  std::unique_ptr<frmFullExhibit> exhibit_;
  std::unique_ptr<frmMarkedQuestions> marked_;
  std::unique_ptr<frmNQuestions> questionCount_;
  std::unique_ptr<frmHotSpot> hotSpot_;
  std::unique_ptr<frmDragAndDrop> dragAndDrop_;
  std::unique_ptr<frmEmail> email_;
  std::unique_ptr<frmSplash> splash_;
  std::unique_ptr<frmScore> score_;
  std::unique_ptr<frmBrowser> browser_;
  QtPrompts* prompts_ = nullptr;
  TestData* data_ = nullptr;
};

// The program's kept windows; null (the default) makes each showing use a window of its own.
KeptWindows* keptWindows();
void setKeptWindows(KeptWindows* windows);

}  // namespace quiz::ui
