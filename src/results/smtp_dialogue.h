#pragma once
// The SMTP dialogue of one message, as a state machine without a socket: it is told what the
// connection did (opened, bytes arrived, encryption is up) and answers with what to send next.
// Every reply of the server is read and checked; a refusal ends the dialogue as failed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::results::mail {

// One reply of the server: its three-digit code and the text of each of its lines.
struct Reply {
  int code = 0;
  std::vector<std::string> lines;
};

// Gathers the server's bytes into replies ("250-..." lines continue a reply, "250 ..." or "250"
// ends it; lines end with CR LF or LF).
class ReplyReader {
 public:
  static constexpr size_t kMaxLine = 4096;
  static constexpr size_t kMaxLines = 256;

  // Adds bytes; false once they cannot be replies (a line without a code, codes that differ
  // within one reply, a line or a reply that is too long). The reader stays broken until clear().
  bool add(std::string_view bytes);
  // The next complete reply, if one has arrived.
  std::optional<Reply> next();
  // Whether bytes are waiting that make no complete reply yet, or complete replies not taken.
  bool pending() const { return !partial_.empty() || !replies_.empty(); }
  bool broken() const { return broken_; }
  void clear();

 private:
  bool addLine(std::string_view line);
  std::string partial_;
  Reply building_;
  bool inReply_ = false;
  std::vector<Reply> replies_;
  bool broken_ = false;
};

struct Envelope {
  std::string localHost;  // the name given after EHLO
  std::string sender;
  std::string recipient;
  std::string data;       // the message as dataLines gives it
};

// What the connection is asked to do after an event.
struct DialogueStep {
  std::string send;               // bytes to write now ("" for none)
  bool startEncryption = false;   // begin the TLS handshake now
  bool close = false;             // close the connection
};

class SmtpDialogue {
 public:
  enum class State {
    Greeting,        // connected, waiting for the 220
    Hello,           // EHLO sent
    HelloFallback,   // HELO sent after the server refused EHLO
    StartTls,        // STARTTLS sent
    Encrypting,      // the handshake is under way
    HelloEncrypted,  // EHLO sent again over the encrypted connection
    Reset,           // RSET sent before a new attempt on the same connection
    MailFrom,
    RcptTo,
    Data,            // DATA sent, waiting for the 354
    Message,         // the message sent, waiting for it to be accepted
    Quit,            // accepted; QUIT sent
    Closed,          // accepted and the dialogue is over
    Failed,
  };

  // canEncrypt: the connection can do TLS; when the server offers STARTTLS the message then goes
  // encrypted only.
  SmtpDialogue(Envelope envelope, bool canEncrypt);

  // The connection is open; the server speaks first.
  DialogueStep connected();
  // Bytes from the server.
  DialogueStep received(std::string_view bytes);
  // The TLS handshake has finished.
  DialogueStep encrypted();
  // A new attempt on the same connection after a refusal (only when connectionReusable()).
  DialogueStep restart();

  State state() const { return state_; }
  // The server has taken the message for delivery.
  bool accepted() const { return accepted_; }
  bool failed() const { return state_ == State::Failed; }
  // After a failure: the server is still there and can be spoken to again (RSET); otherwise a
  // new connection is needed.
  bool connectionReusable() const { return failed() && reusable_; }
  // What went wrong, for the record ("" while nothing has).
  const std::string& failure() const { return failure_; }
  bool encryptedNow() const { return encrypted_; }

 private:
  DialogueStep onReply(const Reply& reply);
  DialogueStep fail(const std::string& what, bool reusable);
  DialogueStep sendCommand(State next, const std::string& command);
  DialogueStep afterHello(const Reply& reply);
  DialogueStep mailFrom();

  Envelope envelope_;
  bool canEncrypt_;
  ReplyReader reader_;
  State state_ = State::Greeting;
  bool accepted_ = false;
  bool reusable_ = false;
  bool encrypted_ = false;
  std::string failure_;
};

// The text of a state for messages and tests ("RCPT TO", "DATA", ...).
const char* describe(SmtpDialogue::State state);

}  // namespace quiz::results::mail
