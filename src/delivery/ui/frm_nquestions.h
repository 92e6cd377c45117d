#pragma once
// The question count window: how many of the available questions the sitting takes.
#include <string>

#include "common/ui/dialog_frame.h"
#include "common/ui/modal_runner.h"

class QComboBox;

namespace quiz::ui {

class frmNQuestions : public DialogFrame {
  Q_OBJECT
 public:
  // flashVariant: the flash program's window (its own control names and texts, no script blocks,
  // appearance keys or placement slot).
  explicit frmNQuestions(const std::string& testTitle = {}, int available = 0, bool flashVariant = false,
                         QWidget* parent = nullptr);

  // What one showing offers: the test's title, the message and the choices for AVAILABLE
  // questions ("All" chosen).
  void fill(const std::string& testTitle, int available);
  void startShowing() override;

  QComboBox* choices() const { return Combo1_; }
  QPushButton* okButton() const { return cmdOK_; }
  // The answer after OK: the chosen number as the list shows it (" 5"), or the available count
  // as text for "All".
  const std::string& result() const { return result_; }

 protected:
  void layoutFields() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool flash_;
  int available_ = 0;
  QComboBox* Combo1_;
  QPushButton* cmdOK_;
  QLabel* Label3_;
  QLabel* Label5_;
  std::string result_;
};

// Shows the window (in a replay: offscreen, answered by "pick All" / "pick 5") and returns its answer.
// KEPT: the program's kept window (null: a window for this showing alone).
std::string askQuestionCount(const std::string& testTitle, int available, bool flashVariant = false,
                             ModalRunner& runner = liveRunner(), frmNQuestions* kept = nullptr);

}  // namespace quiz::ui
