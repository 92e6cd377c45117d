/*
 * Drives one SMTP mail delivery as a state machine that the caller feeds; the dialogue does no I/O
 * itself. ReplyReader splits the received bytes into lines, checks each reply code, and groups
 * continuation lines into whole replies. The caller calls connected() once the socket is up, then
 * passes every chunk of bytes to received(). From each DialogueStep it sends step.send, closes the
 * socket on step.close, and on step.startEncryption runs the handshake and then calls encrypted().
 * The replies advance the state through greeting, EHLO (or HELO), an optional STARTTLS with a
 * second EHLO, MAIL FROM, RCPT TO, DATA, the message and QUIT. A failure keeps its text, and when
 * the failure is reusable, restart() sends RSET on the same connection.
 */
#include "results/smtp_dialogue.h"

#include "results/mail_message.h"

namespace quiz::results::mail {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// An address as it goes between the angle brackets of a command.
std::string envelopeAddress(std::string_view address) {
  std::string out;
  for (char c : address)
    if (c != '\r' && c != '\n' && c != '<' && c != '>') out += c;
  return out;
}

std::string replyText(const Reply& reply) {
  std::string text = std::to_string(reply.code);
  // Only the first line is kept: code 550 with "mailbox unavailable" gives "550 mailbox
  // unavailable".
  if (!reply.lines.empty() && !reply.lines.front().empty()) text += " " + reply.lines.front();
  return text;
}

bool offersStartTls(const Reply& reply) {
  // The first line greets; each further line names an extension, its keyword first.
  for (size_t i = 1; i < reply.lines.size(); ++i) {
    std::string keyword;
    for (char c : reply.lines[i]) {
      if (c == ' ') break;
      // Upper-casing ASCII letters lets "starttls" match; the keyword ends at the first blank.
      keyword += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    if (keyword == "STARTTLS") return true;
  }
  return false;
}

}  // namespace

// ---- replies ------------------------------------------------------------------------------------

bool ReplyReader::add(std::string_view bytes) {
  // Once broken, the reader refuses everything until clear().
  if (broken_) return false;
  for (char c : bytes) {
    if (c != '\n') {
      // A line that grows past kMaxLine without a line feed breaks the reader; the assignment sets
      // the flag and the call returns false.
      if (partial_.size() >= kMaxLine) return !(broken_ = true);
      partial_ += c;
      continue;
    }
    std::string_view line = partial_;
    // Both CR LF and a bare LF end a line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool ok = addLine(line);
    partial_.clear();
    if (!ok) return !(broken_ = true);
  }
  return true;
}

bool ReplyReader::addLine(std::string_view line) {
  // A reply line needs three digits, the first from 2 to 5.
  if (line.size() < 3 || !digit(line[0]) || !digit(line[1]) || !digit(line[2]) || line[0] < '2' || line[0] > '5')
    return false;
  // The fourth character is "-" for a continuation line or a blank for the last line.
  if (line.size() > 3 && line[3] != '-' && line[3] != ' ') return false;
  const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  // Every continuation line must repeat the code of the reply's first line.
  if (inReply_ && code != building_.code) return false;
  if (!inReply_) {
    building_ = Reply{code, {}};
    inReply_ = true;
  }
  if (building_.lines.size() >= kMaxLines) return false;
  // "250-SIZE 1000" stores "SIZE 1000"; a bare "250" stores an empty line.
  building_.lines.emplace_back(line.size() > 4 ? line.substr(4) : std::string_view());
  if (line.size() == 3 || line[3] == ' ') {
    replies_.push_back(std::move(building_));
    building_ = Reply{};
    inReply_ = false;
  }
  return true;
}

std::optional<Reply> ReplyReader::next() {
  if (replies_.empty()) return std::nullopt;
  Reply reply = std::move(replies_.front());
  replies_.erase(replies_.begin());
  return reply;
}

void ReplyReader::clear() {
  partial_.clear();
  building_ = Reply{};
  inReply_ = false;
  replies_.clear();
  broken_ = false;
}

// ---- the dialogue -------------------------------------------------------------------------------

SmtpDialogue::SmtpDialogue(Envelope envelope, bool canEncrypt) : envelope_(std::move(envelope)), canEncrypt_(canEncrypt) {
  envelope_.localHost = withoutLineBreaks(envelope_.localHost);
  // The host name is the argument of EHLO and HELO, so an empty name or one with a blank becomes
  // "localhost".
  if (envelope_.localHost.empty() || envelope_.localHost.find(' ') != std::string::npos) envelope_.localHost = "localhost";
}

DialogueStep SmtpDialogue::connected() {
  reader_.clear();
  state_ = State::Greeting;
  accepted_ = false;
  encrypted_ = false;
  failure_.clear();
  return {};
}

DialogueStep SmtpDialogue::fail(const std::string& what, bool reusable) {
  state_ = State::Failed;
  failure_ = what;
  reusable_ = reusable;
  DialogueStep step;
  // A reusable failure leaves the socket open so restart() can send RSET on it.
  step.close = !reusable;
  return step;
}

DialogueStep SmtpDialogue::sendCommand(State next, const std::string& command) {
  state_ = next;
  DialogueStep step;
  step.send = command + "\r\n";
  return step;
}

DialogueStep SmtpDialogue::received(std::string_view bytes) {
  // After a failure or QUIT, further bytes are ignored.
  if (state_ == State::Failed || state_ == State::Closed) return {};
  if (!reader_.add(bytes)) return fail("the server's reply could not be read", false);
  DialogueStep step;
  while (std::optional<Reply> reply = reader_.next()) {
    step = onReply(*reply);
    if (state_ == State::Failed || state_ == State::Closed) return step;
    // Every reply answers one command: anything more came before it was asked for.
    if (!accepted_ && reader_.pending()) return fail("the server sent more than was asked for", false);
  }
  return step;
}

DialogueStep SmtpDialogue::encrypted() {
  if (state_ != State::Encrypting) return {};
  encrypted_ = true;
  // Bytes buffered before the handshake are discarded, so nothing read in plain text counts as a
  // reply after encryption.
  reader_.clear();
  return sendCommand(State::HelloEncrypted, "EHLO " + envelope_.localHost);
}

DialogueStep SmtpDialogue::restart() {
  if (!connectionReusable()) return {};
  reader_.clear();
  failure_.clear();
  return sendCommand(State::Reset, "RSET");
}

DialogueStep SmtpDialogue::mailFrom() {
  return sendCommand(State::MailFrom, "MAIL FROM:<" + envelopeAddress(envelope_.sender) + ">");
}

DialogueStep SmtpDialogue::afterHello(const Reply& reply) {
  // STARTTLS is sent only when the caller can encrypt, the session is not yet encrypted, and the
  // EHLO reply lists it; otherwise the mail goes out in plain text.
  if (canEncrypt_ && !encrypted_ && offersStartTls(reply)) return sendCommand(State::StartTls, "STARTTLS");
  return mailFrom();
}

DialogueStep SmtpDialogue::onReply(const Reply& reply) {
  const int code = reply.code;
  const bool positive = code >= 200 && code < 300;
  // A refusal of a command of the mail itself leaves the server ready for RSET, unless it is
  // closing the connection.
  const bool refusal = code >= 400 && code != 421;
  auto refused = [&](const char* command, bool reusable) {
    return fail(std::string("the server refused ") + command + ": " + replyText(reply), reusable && refusal);
  };
  switch (state_) {
    case State::Greeting:
      if (code != 220) return refused("the connection", false);
      return sendCommand(State::Hello, "EHLO " + envelope_.localHost);
    case State::Hello:
      if (positive) return afterHello(reply);
      // Only a 5xx reply to EHLO falls back to HELO; a 4xx reply fails.
      if (code >= 500 && code < 600) return sendCommand(State::HelloFallback, "HELO " + envelope_.localHost);
      return refused("EHLO", false);
    case State::HelloFallback:
      if (!positive) return refused("HELO", false);
      return mailFrom();
    case State::StartTls: {
      // Offered but refused: never fall back to plain text.
      if (code != 220) return refused("STARTTLS", false);
      state_ = State::Encrypting;
      DialogueStep step;
      step.startEncryption = true;
      return step;
    }
    case State::HelloEncrypted:
      if (!positive) return refused("EHLO", false);
      return mailFrom();
    case State::Reset:
      if (!positive) return refused("RSET", false);
      return mailFrom();
    case State::MailFrom:
      if (!positive) return refused("MAIL FROM", true);
      return sendCommand(State::RcptTo, "RCPT TO:<" + envelopeAddress(envelope_.recipient) + ">");
    case State::RcptTo:
      if (!positive) return refused("RCPT TO", true);
      return sendCommand(State::Data, "DATA");
    case State::Data: {
      if (code != 354) return refused("DATA", true);
      state_ = State::Message;
      DialogueStep step;
      // The terminating dot follows the data directly, so the data has to end in CR LF for the dot
      // to stand on its own line.
      step.send = envelope_.data + ".\r\n";
      return step;
    }
    case State::Message:
      if (!positive) return refused("the message", true);
      accepted_ = true;
      return sendCommand(State::Quit, "QUIT");
    case State::Quit: {
      // Any reply to QUIT closes the connection, because the message was already accepted.
      state_ = State::Closed;
      DialogueStep step;
      step.close = true;
      return step;
    }
    case State::Encrypting:
      // During the handshake the caller owns the connection, so any reply that reaches the
      // dialogue then is treated as a failure.
      return fail("the server spoke during the encryption handshake", false);
    case State::Closed:
    case State::Failed:
      return {};
  }
  return {};
}

// Gives a short name for each state for use in messages; an unlisted value gives an empty string.
const char* describe(SmtpDialogue::State state) {
  using S = SmtpDialogue::State;
  switch (state) {
    case S::Greeting: return "greeting";
    case S::Hello: return "EHLO";
    case S::HelloFallback: return "HELO";
    case S::StartTls: return "STARTTLS";
    case S::Encrypting: return "encryption";
    case S::HelloEncrypted: return "EHLO (encrypted)";
    case S::Reset: return "RSET";
    case S::MailFrom: return "MAIL FROM";
    case S::RcptTo: return "RCPT TO";
    case S::Data: return "DATA";
    case S::Message: return "message";
    case S::Quit: return "QUIT";
    case S::Closed: return "closed";
    case S::Failed: return "failed";
  }
  return "";
}

}  // namespace quiz::results::mail
