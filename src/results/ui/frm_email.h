#pragma once
// frmEmail: the small status window that sends the script's mail. It opens, runs the email_load
// block, sends at once and shows each step on its status line; OK is enabled when the sending has
// ended, well or not. Errors are told and the student is asked whether to try again.
#include <memory>

#include "common/host.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/modal_runner.h"
#include "results/mail_sending.h"
#include "results/ui/mail_link.h"

class QLabel;
class QPushButton;

namespace quiz::ui {


class frmEmail : public DialogFrame {
  Q_OBJECT
 public:
  explicit frmEmail(Prompts& prompts, QWidget* parent = nullptr);
  ~frmEmail() override;

  // How the window is worked: by the student, or by actions (the live runner until set).
  void setRunner(ModalRunner& runner) { runner_ = &runner; }
  // Opens the window, sends the job and returns when the window has closed.
  void run(const results::mail::MailJob& job);
  // The job that showing the window sends (run sets it).
  void setJob(const results::mail::MailJob& job) { job_ = job; }

  // Each showing sends its own job: a fresh sending, the first status, OK disabled until the end.
  void startShowing() override;

  QLabel* statusLine() const { return lblStatus_; }
  QPushButton* okButton() const { return cmdOK_; }
  MailLink& connection() { return *connection_; }
  const results::mail::MailSending& sending() const { return *sending_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void layoutFields() override;

 private:
  void startSending();
  void newSending();
  void setStatus(const std::string& text);

  ModalRunner* runner_ = &liveRunner();
  QLabel* lblStatus_;
  QPushButton* cmdOK_;
  std::unique_ptr<MailLink> connection_;
  std::unique_ptr<MailEvents> events_;  // the connection's events, handed to the dialogue
  Prompts& prompts_;
  std::unique_ptr<results::mail::MailSending> sending_;
  results::mail::MailJob job_;
  bool started_ = false;
};

}  // namespace quiz::ui
