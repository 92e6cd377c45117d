#pragma once
// frmTestMessage: the feedback after a graded answer, titled "Correct" or "Incorrect", with the
// optional score panel.
#include "examrun/ui/text_window_frame.h"

namespace quiz::ui {

struct SessionWindowContext;
struct FeedbackWindowRequest;

class frmTestMessage : public TextWindowFrame {
  Q_OBJECT
 public:
  // correct: the correct.* keys and slot 3, or the incorrect.* keys and slot 4.
  explicit frmTestMessage(bool correct, QWidget* parent = nullptr);

  // The load before showing: score panel, appearance, title, sound cue, the main window's style and
  // the text. The load block runs when the window is shown.
  void prepare(const SessionWindowContext& context, const FeedbackWindowRequest& request);

  QWidget* scorePanel() const { return Picture1_; }
  QLabel* scoreCaption() const { return Label2_; }
  QLabel* scoreBarFill() const { return ScoreBarData_; }
  QPushButton* cancelButton() const { return Command2_; }

 protected:
  void layoutBelowLine(int lineBottom, const QRect& background) override;

 private:
  bool correct_;
  QWidget* Picture1_;
  QLabel* Label2_;
  QLabel* ScoreBar_;
  QLabel* ScoreBarData_;
  QPushButton* Command2_;
};

}  // namespace quiz::ui
