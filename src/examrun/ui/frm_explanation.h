#pragma once
// frmExplanation: the explanation of the current question.
#include <string>

#include "examrun/ui/text_window_frame.h"

class QTimer;

namespace quiz::ui {

struct SessionWindowContext;
struct ExplanationWindowRequest;

class frmExplanation : public TextWindowFrame {
  Q_OBJECT
 public:
  explicit frmExplanation(QWidget* parent = nullptr);

  // The load before showing: appearance, the pending caption as title, and the text. The load
  // block runs when the window is shown.
  void prepare(const SessionWindowContext& context, const ExplanationWindowRequest& request);
  QTimer* titleTimer() const { return Timer1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer* Timer1_;
  std::string testTitle_;
};

}  // namespace quiz::ui
