#pragma once
// frmFlashHelp (" Help Using F L A S H C A R D S"): how the flashcards are used, in four sections,
// in a read-only scrolling text, and "Close".
#include "common/ui/dialog_frame.h"

namespace quiz::ui {

// The help text: NAVIGATION, GRADING AND SCORING, CONFIGURING THE INTERFACE, PRINTING.
QString flashHelpText();

class frmFlashHelp : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmFlashHelp(QWidget* parent = nullptr);
  QPushButton* closeButton() const { return Command1_; }

 protected:
  void layoutFields() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* Command1_ = nullptr;
};

// frmAbout: "F L A S H   C A R D S", the test title with its shadow, the copyright line, a notice
// and "OK".
class frmAbout : public DialogFrame {
  Q_OBJECT
 public:
  frmAbout(const QString& testTitle, const QString& copyright, QWidget* parent = nullptr);
  QPushButton* okButton() const { return cmdOK_; }

 protected:
  void layoutFields() override;

 private:
  QLabel* lblProgram_ = nullptr;
  QLabel* lblTitleShadow_ = nullptr;
  QLabel* lblTestTitle_ = nullptr;
  QLabel* lblCopyright_ = nullptr;
  QLabel* lblNotice_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace quiz::ui
