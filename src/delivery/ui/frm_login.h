#pragma once
// The administered delivery's login window: name and password checked against the test folder's
// student file; Cancel (or the close mark) ends the program.
#include <QDialog>
#include <array>
#include <string>

#include "common/host.h"
#include "common/ui/modal_runner.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace quiz::ui {

class frmLogin : public QDialog {
  Q_OBJECT
 public:
  // flashVariant: no script blocks.
  frmLogin(const std::string& testFolder, const std::string& testTitle, Prompts& prompts, bool flashVariant = false,
           QWidget* parent = nullptr);

  QLineEdit* nameBox() const { return Text1_; }
  QLineEdit* passwordBox() const { return Text2_; }
  QPushButton* loginButton() const { return cmdOK_; }
  QPushButton* cancelButton() const { return Command2_; }
  QLabel* closeMark() const { return lblClose_; }

  // After the window closed: the student's name and password as typed, or "/CANCEL/" as the name.
  const std::string& studentName() const { return name_; }
  const std::string& studentPassword() const { return password_; }
  bool cancelled() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void tryLogin();
  void cancel();

  std::string testFolder_;
  Prompts& prompts_;
  bool scriptBlocks_;
  bool loaded_ = false;
  std::string name_;
  std::string password_;
  QLabel* Label5_;
  std::array<QLabel*, 3> Label1_{};
  std::array<QLabel*, 4> Label2_{};
  QLabel* Label10_;
  QLabel* Label7_;
  QLabel* Label8_;
  QLineEdit* Text1_;
  QLineEdit* Text2_;
  QPushButton* cmdOK_;
  QPushButton* Command2_;
  QLabel* lblClose_;
  QTimer* EventTimer_;
};

// The login as the preparation runs it: the window (in a replay answered by "login NAME PASSWORD"
// or "login cancel"); false when it was cancelled. The typed name and password are stored.
struct LoggedInStudent {
  std::string name;
  std::string password;
};
bool runStudentLogin(const std::string& testFolder, const std::string& testTitle, Prompts& prompts,
                     LoggedInStudent& student, QWidget* owner = nullptr, bool flashVariant = false,
                     ModalRunner& runner = liveRunner());

}  // namespace quiz::ui
