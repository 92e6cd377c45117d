#pragma once
// frmMarkedQuestions: the modal list of questions the student may go back to, in its Review form
// (with Cancel) or its End Test form.
#include <vector>

#include "session/session_host.h"
#include "common/ui/dialog_frame.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quiz::ui {

struct SessionWindowContext;

class frmMarkedQuestions : public DialogFrame {
  Q_OBJECT
 public:
  frmMarkedQuestions(const SessionWindowContext& context, MarkedListForm form, const std::vector<MarkedRow>& rows,
                     QWidget* parent = nullptr);
  // The window before its first showing: no rows yet.
  explicit frmMarkedQuestions(QWidget* parent = nullptr);

  // A showing's setup: the test's title, the form's texts and buttons, the rows (the first one
  // current) and no choice yet. The main window's style is taken at the first setup only.
  void fill(const SessionWindowContext& context, MarkedListForm form, const std::vector<MarkedRow>& rows);

  MarkedListForm form() const { return form_; }
  QTreeWidget* list() const { return ListView1_; }
  QPushButton* reviewButton() const { return Command1_; }
  QPushButton* cancelButton() const { return cmdCancel_; }
  QPushButton* endTestButton() const { return Command2_; }
  // What the student chose; Cancel until a button closed the window.
  ReviewChoice choice() const { return choice_; }

 protected:
  void layoutFields() override;

 private:
  void reviewRow(QTreeWidgetItem* item);

  MarkedListForm form_;
  QLabel* Label1_;
  QLabel* Label2_;
  QLabel* Label3_;
  QTreeWidget* ListView1_;
  QPushButton* Command1_;
  QPushButton* cmdCancel_;
  QPushButton* Command2_;
  ReviewChoice choice_;
  bool styled_ = false;
};

}  // namespace quiz::ui
