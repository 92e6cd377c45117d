/*
 * Runs the email status window. Each showing creates a fresh MailSending bound to the window's
 * single connection, routes the connection's events to it through DialogueEvents, and starts it
 * once the window is on screen. The sending reports each step through setStatus, which updates the
 * label and records the text with the runner, and it enables OK when it finishes. When the window
 * is worked by actions, run waits in a local event loop for the sending to end, then presses OK.
 */
#include "results/ui/frm_email.h"

#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "common/ui/qt_text.h"

namespace quiz::ui {

namespace {
FrameOptions emailFrame() {
  FrameOptions o;
  o.objectName = "frmEmail";
  o.windowKey = "email";
  o.appearancePrefix = "";
  o.placementSlot = 0;
  o.messageCue = false;
  return o;
}
// The connection's events, handed to the dialogue in its own text encoding.
class DialogueEvents : public MailEvents {
 public:
  explicit DialogueEvents(results::mail::MailSending& sending) : sending_(sending) {}
  void connected() override { sending_.connected(); }
  void received(std::string_view bytes) override { sending_.received(bytes); }
  void encrypted() override { sending_.encrypted(); }
  void socketError(int number, const std::string& descriptionUtf8) override {
    sending_.socketError(number, cp1252::fromUtf8(descriptionUtf8));
  }
  void timedOut() override { sending_.timedOut(); }

 private:
  results::mail::MailSending& sending_;
};

}  // namespace

// The connection is created once and outlives every sending. newSending attaches the first sending
// here, so events have a target before any showing.
frmEmail::frmEmail(Prompts& prompts, QWidget* parent)
    : DialogFrame(emailFrame(), parent), connection_(makeMailLink()), prompts_(prompts) {
  setTitle("Email");
  messageField()->hide();
  lblStatus_ = new QLabel(qs(results::mail::kStatusInitial), this);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setTextFormat(Qt::PlainText);
  cmdOK_ = makeFrameButton("&OK", "cmdOK", this);
  // OK stays disabled until the sending's finish callback enables it.
  cmdOK_->setEnabled(false);
  setMainButton(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  newSending();
  setDefaultSize(360, 120);
}

// Events are detached before sending_ and events_ are replaced. The old DialogueEvents refers to
// the old sending, which the make_unique assignment destroys.
void frmEmail::newSending() {
  connection_->setEvents(nullptr);
  sending_ = std::make_unique<results::mail::MailSending>(*connection_, prompts_,
                                                          [this](const std::string& text) { setStatus(text); });
  sending_->setOnFinished([this] { cmdOK_->setEnabled(true); });
  events_ = std::make_unique<DialogueEvents>(*sending_);
  connection_->setEvents(events_.get());
}

// Closes whatever connection the last showing left open before a fresh sending replaces the old
// one. It also clears started_, so the coming showEvent starts the new sending.
void frmEmail::startShowing() {
  DialogFrame::startShowing();
  connection_->close();
  newSending();
  started_ = false;
  lblStatus_->setText(qs(results::mail::kStatusInitial));
  cmdOK_->setEnabled(false);
}

frmEmail::~frmEmail() {
  // The connection's events go nowhere once the window is gone.
  connection_->setEvents(nullptr);
  connection_->close();
}

void frmEmail::run(const results::mail::MailJob& job) {
  // Both start paths send job_, so the job is stored before the runner takes over.
  job_ = job;
  runner_->run(*this, "frmEmail", [this](ActionSource&) {
    // Worked by actions: the sending is real; wait for its end, then press OK.
    if (!sending_->finished()) {
      // For the wait, the finish callback both enables OK and quits the loop. Afterwards the plain
      // callback is restored, because the loop captured by reference no longer exists.
      QEventLoop loop;
      sending_->setOnFinished([this, &loop] {
        cmdOK_->setEnabled(true);
        loop.quit();
      });
      // The start is queued rather than called, so loop.exec is already running when the sending
      // can finish.
      QTimer::singleShot(0, this, [this] { startSending(); });
      loop.exec();
      sending_->setOnFinished([this] { cmdOK_->setEnabled(true); });
    }
    cmdOK_->click();
  });
}

void frmEmail::showEvent(QShowEvent* event) {
  // The frame runs email_load; the sending starts once the window is up.
  DialogFrame::showEvent(event);
  QTimer::singleShot(0, this, [this] { startSending(); });
}

void frmEmail::startSending() {
  // started_ makes the queued starts from showEvent and from run send only once. startShowing
  // resets it for the next showing.
  if (started_) return;
  started_ = true;
  setStatus(results::mail::kStatusInitial);
  sending_->start(job_);
}

void frmEmail::setStatus(const std::string& text) {
  lblStatus_->setText(qs(text));
  // The runner gets each status as a "status" record, so action-driven runs can check the
  // sequence.
  runner_->record("status", {text});
}

void frmEmail::layoutFields() {
  const QRect c = contentRect();
  // The status line spans the content with 12-pixel margins. OK is at least 84 pixels wide, or
  // wider if its caption needs it, and sits 12 pixels from the bottom-right corner.
  lblStatus_->setGeometry(c.left() + 12, c.top() + 14, c.width() - 24, 22);
  const int w = cmdOK_->sizeHint().width();
  cmdOK_->setGeometry(c.right() - 12 - std::max(84, w), c.bottom() - 12 - 28, std::max(84, w), 28);
}

}  // namespace quiz::ui
