#pragma once
// The six prompt windows of a program, each made when first needed and kept until the program
// ends (the shared prompts show them; a script's property statements reach them by their object
// names, also before they were ever shown). Nothing is made for a prompt that never shows.
#include <QString>
#include <memory>

class QWidget;

namespace quiz::ui {

class frmaMsgBox;
class frmInput;
class frmInputDoc;
class frmInputList;
class frmInputOrder;
class frmQuestion;

class KeptPrompts {
 public:
  KeptPrompts();
  ~KeptPrompts();
  KeptPrompts(const KeptPrompts&) = delete;
  KeptPrompts& operator=(const KeptPrompts&) = delete;

  // Each window, made hidden at the first call. They belong to no window: the dialog stack
  // (window_stack.h) sets the window each one stands over when it is shown.
  frmaMsgBox& message();
  frmQuestion& yesNo();
  frmInput& oneLine();
  frmInputDoc& document();
  frmInputList& list();
  frmInputOrder& ordering();

  // The kept window of that object name, made now when it was not made yet; null for a name that
  // is not one of the prompt windows.
  QWidget* window(const QString& objectName);

  // Deletes the windows made so far (before the application object goes).
  void clear();

 private:
  std::unique_ptr<frmaMsgBox> message_;
  std::unique_ptr<frmQuestion> yesNo_;
  std::unique_ptr<frmInput> oneLine_;
  std::unique_ptr<frmInputDoc> document_;
  std::unique_ptr<frmInputList> list_;
  std::unique_ptr<frmInputOrder> ordering_;
};

}  // namespace quiz::ui
