#pragma once
// frmExplanation: the explanation of the current question.
#include <QString>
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

  // The load before showing: the explanation.* keys (at the first showing only), the title (the
  // pending caption, else the window's own title as the keys left it) and the text. The load
  // block runs when the window is shown.
  void prepare(const SessionWindowContext& context, const ExplanationWindowRequest& request);
  QTimer* titleTimer() const { return Timer1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer* Timer1_;
  std::string testTitle_;
  bool styled_ = false;
  QString ownTitle_;  // the title of a showing without a pending caption
};

}  // namespace quiz::ui
