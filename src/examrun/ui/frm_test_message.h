#pragma once
// frmTestMessage: the feedback after a graded answer, titled "Correct" or "Incorrect", with the
// optional score panel. One window serves both outcomes: each showing sets it up for its own.
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "examrun/ui/text_window_frame.h"

namespace quiz::ui {

struct SessionWindowContext;
struct FeedbackWindowRequest;

class frmTestMessage : public TextWindowFrame {
  Q_OBJECT
 public:
  explicit frmTestMessage(QWidget* parent = nullptr);

  // The load before showing: score panel, title, sound cue, placement slot (3 after a correct
  // answer, 4 after a wrong one) and the text. The correct.* or incorrect.* keys and then the main
  // window's style are applied when the outcome differs from the one the window was last styled
  // for, so a script's own changes to the window stay while the outcome stays. The load block runs
  // when the window is shown.
  void prepare(const SessionWindowContext& context, const FeedbackWindowRequest& request);

  QWidget* scorePanel() const { return Picture1_; }
  QLabel* scoreCaption() const { return Label2_; }
  QLabel* scoreBarFill() const { return ScoreBarData_; }
  QPushButton* cancelButton() const { return Command2_; }

 protected:
  void layoutBelowLine(int lineBottom, const QRect& background) override;

 private:
  // The look of every control before the keys of an outcome were first applied, put back before
  // the keys of the other outcome are applied.
  struct ControlLook {
    QPointer<QWidget> widget;
    QFont font;
    QPalette palette;
    QString styleSheet;
    bool autoFill = false;
    QVariant ownStyle;
  };
  void keepLook();
  void restoreLook();

  std::optional<bool> styledFor_;  // the outcome whose keys the window has
  std::vector<ControlLook> look_;
  QWidget* Picture1_;
  QLabel* Label2_;
  QLabel* ScoreBar_;
  QLabel* ScoreBarData_;
  QPushButton* Command2_;
};

}  // namespace quiz::ui
