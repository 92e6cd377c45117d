#pragma once
// The six prompt windows: information box, yes/no box, one-line entry, document entry, list entry
// and ordering entry. Each is filled by the shared prompts and hands back what the student gave.
#include <QStringList>
#include <array>

#include "common/input_dialog_model.h"
#include "common/ui/dialog_frame.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace quiz::ui {

// frmaMsgBox: the message and one OK button.
class frmaMsgBox : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmaMsgBox(QWidget* parent = nullptr);
  QPushButton* okButton() const { return cmdOK_; }
  // Grows the window to fit the message, within limits.
  void fitMessage();

 protected:
  void layoutFields() override;

 private:
  QPushButton* cmdOK_;
};

// frmQuestion: Yes and No.
class frmQuestion : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmQuestion(QWidget* parent = nullptr);
  QPushButton* yesButton() const { return cmdYES_; }
  QPushButton* noButton() const { return cmdNO_; }
  // "YES" or "NO" once a button was pressed; "NO" before (at each showing).
  const QString& answer() const { return answer_; }
  void fitMessage();
  void startShowing() override;

 protected:
  void layoutFields() override;

 private:
  QPushButton* cmdYES_;
  QPushButton* cmdNO_;
  QString answer_ = "NO";
};

// frmInput: one line of text.
class frmInput : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmInput(QWidget* parent = nullptr);
  QLineEdit* textBox() const { return Text1_; }
  QPushButton* okButton() const { return cmdOK_; }
  // The entry at OK; empty until then at each showing. The entry is emptied when a showing ends,
  // so a script may fill it before the next one.
  const QString& result() const { return result_; }
  void startShowing() override;
  void endShowing() override;

 protected:
  void layoutFields() override;

 private:
  QLineEdit* Text1_;
  QPushButton* cmdOK_;
  QString result_;
};

// frmInputDoc: several lines; the request is the title.
class frmInputDoc : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmInputDoc(QWidget* parent = nullptr);
  QPlainTextEdit* textBox() const { return Text1_; }
  QPushButton* okButton() const { return cmdOK_; }
  // The text with its line breaks as CR LF; as frmInput's.
  const QString& result() const { return result_; }
  void startShowing() override;
  void endShowing() override;

 protected:
  void layoutFields() override;

 private:
  QPlainTextEdit* Text1_;
  QPushButton* cmdOK_;
  QString result_;
};

// frmInputList: one item of a pick-only list.
class frmInputList : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmInputList(QWidget* parent = nullptr);
  void setItems(const QStringList& items);
  QComboBox* list() const { return Combo1_; }
  QPushButton* okButton() const { return cmdOK_; }
  const QString& result() const { return result_; }
  void startShowing() override;

 protected:
  void layoutFields() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* Combo1_;
  QPushButton* cmdOK_;
  QString result_;
};

// frmInputOrder: nine toggle buttons pressed in the wanted order.
class frmInputOrder : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmInputOrder(QWidget* parent = nullptr);
  // Captions of the buttons in order; buttons without a caption stay hidden.
  void setItems(const QStringList& items);
  QPushButton* button(int i) const { return chk_[static_cast<size_t>(i)]; }
  QPushButton* resetButton() const { return cmdReset_; }
  QPushButton* okButton() const { return cmdOK_; }
  int visibleButtons() const { return visible_; }
  // The order text handed over when OK was pressed (" 2 1 3").
  const QString& result() const { return result_; }
  // Each showing starts with no button pressed, no result and the default title.
  void startShowing() override;

 protected:
  void layoutFields() override;

 private:
  void pressed(int i);
  void reset();
  void showState();

  OrderEntry entry_;
  bool orderFlag_ = false;  // gOrderFlag: clicks are not handled while the buttons are reset
  int visible_ = 0;
  std::array<QPushButton*, kOrderButtons> chk_{};
  std::array<QLabel*, kOrderButtons> lblOrder_{};
  QLabel* lblCounter_;
  QLabel* lblOrderString_;
  QPushButton* cmdReset_;
  QPushButton* cmdOK_;
  QString result_;
};

}  // namespace quiz::ui
