#pragma once
// What the e-mail window does: checks the settings, encodes the attachment, connects, speaks the
// SMTP dialogue over the connection it is given and tells the student how it went, asking whether
// to try again after an error. The window shows the status texts and enables OK when finished().
#include <functional>
#include <memory>
#include <string>

#include "common/host.h"
#include "results/mail_message.h"
#include "results/smtp_dialogue.h"

namespace quiz::results::mail {

// The status texts, in the order the window shows them.
inline constexpr const char* kStatusInitial = "Email Status :";
inline constexpr const char* kStatusEncoding = "Encoding file attachment . . .";
inline constexpr const char* kStatusConnecting = "Connecting to Mail Server";
inline constexpr const char* kStatusConnected = "Connected to Mail Server";
inline constexpr const char* kStatusSending = "Sending mail . . . ";
inline constexpr const char* kStatusComplete = "Email procedure complete.";
// Shown instead of the completion when the student gives up after an error.
inline constexpr const char* kStatusNotSent = "Email was not sent.";

inline constexpr const char* kErrorTitle = "Email Error";
inline constexpr const char* kDialogueError = "There has been an error sending the email.";
inline constexpr const char* kRetryQuestion = "Would you like to try sending the email again?";
inline constexpr const char* kRetryTitle = "Email";
inline constexpr const char* kSocketErrorSource = "Winsock1";
// The settings check of the window itself.
std::string invalidEntryMessage();

// The connection the dialogue is spoken over. Each call answers later through MailSending's
// event methods; open() and startEncryption() end in connected()/encrypted() or socketError().
class MailConnection {
 public:
  virtual ~MailConnection() = default;
  virtual void open(const std::string& host, int port) = 0;
  virtual void send(const std::string& bytes) = 0;
  virtual void startEncryption() = 0;
  // Drops the connection; no more events come from it.
  virtual void close() = 0;
  virtual bool canEncrypt() const = 0;
  virtual std::string localHostName() const = 0;
};

struct MailJob {
  std::string server;          // the server setting ("host" or "host:port")
  std::string sender;
  std::string recipient;
  std::string body;
  std::string attachmentPath;  // native path; "" for none
};

class MailSending {
 public:
  using StatusSink = std::function<void(const std::string&)>;
  MailSending(MailConnection& connection, Prompts& prompts, StatusSink status);

  // Checks the settings and starts; finished() at once when the check fails.
  void start(const MailJob& job);

  // Events of the connection.
  void connected();
  void received(std::string_view bytes);
  void encrypted();
  // The connection failed or broke: the platform's number and description.
  void socketError(int number, const std::string& description);
  // No reply came within the time allowed.
  void timedOut();

  // The dialogue has ended (OK may be pressed).
  bool finished() const { return finished_; }
  // The server accepted the message.
  bool sent() const { return sent_; }
  // How many connections were opened.
  int connections() const { return connections_; }
  // Called once when finished() becomes true.
  void setOnFinished(std::function<void()> done) { onFinished_ = std::move(done); }

 private:
  void connect();
  void apply(const DialogueStep& step);
  void afterStep();
  void dialogueFailed();
  void closeConnection();
  // Shows an error, asks whether to try again and does what the answer says.
  void tellAndAsk(const std::string& message, bool reconnect);
  void askAgain(bool reconnect);
  void finish(const char* status);

  MailConnection& connection_;
  Prompts& prompts_;
  StatusSink status_;
  std::function<void()> onFinished_;
  ServerAddress address_;
  Envelope envelope_;
  std::unique_ptr<SmtpDialogue> dialogue_;
  bool open_ = false;      // a connection is up (or being opened)
  bool asking_ = false;    // an error message or the retry question is showing
  bool lostWhileAsking_ = false;
  bool finished_ = false;
  bool sent_ = false;
  int connections_ = 0;
};

}  // namespace quiz::results::mail
