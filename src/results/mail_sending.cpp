/*
 * MailSending runs one e-mail send from the window's settings to a final status. start checks the
 * server setting and recipient, builds the message and SMTP envelope once, then connect opens the
 * connection with a fresh SmtpDialogue. The connection's events pass into the dialogue, and apply
 * carries out each step it returns by sending bytes, starting encryption or closing. After an
 * error, tellAndAsk and askAgain ask the student whether to retry, then reconnect, restart the
 * dialogue or finish. The asking_, lostWhileAsking_ and finished_ flags decide which events are
 * still acted on.
 */
#include "results/mail_sending.h"

#include "common/paths.h"
#include "common/vbtext.h"

namespace quiz::results::mail {

std::string invalidEntryMessage() {
  return "QuizScript Error: Email\r\n\r\n%SMTP%, %MAILTO%, or %MAILFROM% entry invalid.";
}

MailSending::MailSending(MailConnection& connection, Prompts& prompts, StatusSink status)
    : connection_(connection), prompts_(prompts), status_(std::move(status)) {}

void MailSending::start(const MailJob& job) {
  const std::optional<ServerAddress> address = parseServerAddress(job.server);
  // A blank recipient or a rejected server setting ends the send before any connection;
  // finish(nullptr) leaves the status text as it is but still fires onFinished_.
  if (!address || vb::trim(job.recipient).empty()) {
    prompts_.information(invalidEntryMessage(), "QuizScript Error");
    finish(nullptr);
    return;
  }
  address_ = *address;

  MailMessage message;
  message.sender = job.sender;
  message.recipient = job.recipient;
  message.body = job.body;
  if (!job.attachmentPath.empty()) {
    status_(kStatusEncoding);
    // An unreadable file, or one over kMaxMediaFileBytes, finishes as not sent without connecting.
    if (!paths::readFile(job.attachmentPath, message.attachmentBytes, paths::kMaxMediaFileBytes)) {
      prompts_.information("The file to attach cannot be read:\r\n" + job.attachmentPath, kErrorTitle);
      finish(kStatusNotSent);
      return;
    }
    message.attachmentName = attachmentFileName(job.attachmentPath);
  }
  envelope_.localHost = connection_.localHostName();
  envelope_.sender = job.sender;
  envelope_.recipient = job.recipient;
  // The message is built and dot-stuffed once; every reconnect reuses this envelope.
  envelope_.data = dataLines(buildMessage(message));
  connect();
}

void MailSending::connect() {
  status_(kStatusConnecting);
  // Each connection gets a new dialogue, so a reconnect starts the SMTP exchange from the
  // beginning.
  dialogue_ = std::make_unique<SmtpDialogue>(envelope_, connection_.canEncrypt());
  // Set before open() so that a socketError raised while opening still closes the connection.
  open_ = true;
  ++connections_;
  connection_.open(address_.host, address_.port);
}

void MailSending::connected() {
  if (finished_ || !dialogue_) return;
  status_(kStatusConnected);
  status_(kStatusSending);
  apply(dialogue_->connected());
}

void MailSending::received(std::string_view bytes) {
  // Replies that arrive while a prompt is showing are dropped.
  if (!dialogue_ || asking_) return;
  apply(dialogue_->received(bytes));
  afterStep();
}

void MailSending::encrypted() {
  if (!dialogue_ || finished_) return;
  apply(dialogue_->encrypted());
  afterStep();
}

void MailSending::apply(const DialogueStep& step) {
  if (!step.send.empty()) connection_.send(step.send);
  if (step.startEncryption) connection_.startEncryption();
  if (step.close) closeConnection();
}

void MailSending::afterStep() {
  if (finished_) return;
  // Acceptance is checked before failure, so a step that accepts ends the send as complete.
  if (dialogue_->accepted()) {
    sent_ = true;
    finish(kStatusComplete);
    return;
  }
  if (dialogue_->failed()) dialogueFailed();
}

void MailSending::closeConnection() {
  // The open_ flag keeps repeated closes from calling connection_.close() twice on one connection.
  if (open_) connection_.close();
  open_ = false;
}

void MailSending::tellAndAsk(const std::string& message, bool reconnect) {
  if (reconnect) closeConnection();
  asking_ = true;
  prompts_.information(message, kErrorTitle);
  askAgain(reconnect);
}

void MailSending::dialogueFailed() { tellAndAsk(kDialogueError, !dialogue_->connectionReusable()); }

void MailSending::socketError(int number, const std::string& description) {
  closeConnection();
  if (finished_) return;
  // A break during the prompt is only noted; askAgain then reconnects instead of restarting over a
  // dead connection.
  if (asking_) {
    lostWhileAsking_ = true;
    return;
  }
  tellAndAsk("Error Number: " + std::to_string(number) + "\r\n" + description + "\r\n" + kSocketErrorSource, true);
}

void MailSending::timedOut() {
  if (finished_) {
    closeConnection();
    return;
  }
  if (!asking_) tellAndAsk(kDialogueError, true);
}

void MailSending::askAgain(bool reconnect) {
  asking_ = true;
  const bool again = prompts_.yesNo(kRetryQuestion, kRetryTitle);
  asking_ = false;
  // Example: a failure with a reusable connection asks with reconnect false, but if the socket
  // broke during the question, reconnect becomes true.
  if (lostWhileAsking_) {
    lostWhileAsking_ = false;
    reconnect = true;
  }
  if (!again) {
    closeConnection();
    finish(kStatusNotSent);
    return;
  }
  if (reconnect) {
    closeConnection();
    connect();
  } else {
    // Restarting on the same connection applies the dialogue's restart step; the replies are
    // judged later in received().
    apply(dialogue_->restart());
  }
}

void MailSending::finish(const char* status) {
  if (status) status_(status);
  finished_ = true;
  if (onFinished_) onFinished_();
}

}  // namespace quiz::results::mail
