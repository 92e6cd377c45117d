// Arbitrary server replies, cut into arbitrary pieces, through the SMTP dialogue and the sending
// flow: nothing may crash, the message goes only after the server's 354, it counts as sent only
// after the server's reply to it, every command is one line, and the message data never holds
// the line that would end it early. The first bytes also make the message's fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results/mail_message.h"
#include "results/mail_sending.h"
#include "results/smtp_dialogue.h"
#include "support/fakes.h"

using namespace quiz::results::mail;

namespace {

class Connection : public MailConnection {
 public:
  std::vector<std::string> sent;
  int opens = 0;
  void open(const std::string&, int) override { ++opens; }
  void send(const std::string& bytes) override { sent.push_back(bytes); }
  void startEncryption() override {}
  void close() override {}
  bool canEncrypt() const override { return true; }
  std::string localHostName() const override { return "pc1"; }
};

bool oneCommandLine(const std::string& s) {
  return s.size() >= 2 && s.ends_with("\r\n") && s.find_first_of("\r\n") == s.size() - 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = std::min<size_t>(input.size(), 64);
  MailMessage message;
  message.sender = input.substr(0, cut / 2);
  message.recipient = input.substr(cut / 2, cut / 4);
  message.body = input.substr(0, cut);
  message.attachmentName = input.substr(cut / 4, cut / 4);
  message.attachmentBytes = input.substr(0, cut);
  const std::string lines = dataLines(buildMessage(message));
  if (lines.find("\r\n.\r\n") != std::string::npos || lines.starts_with(".\r\n")) __builtin_trap();

  // The replies: the rest of the input, fed in pieces whose sizes the input chooses.
  const std::string replies = input.substr(cut);
  SmtpDialogue dialogue(Envelope{"pc1", message.sender, message.recipient, lines}, input.size() % 2 == 0);
  dialogue.connected();
  bool dataSent = false;
  for (size_t at = 0; at < replies.size();) {
    const size_t piece = 1 + static_cast<unsigned char>(replies[at]) % 23;
    const DialogueStep step = dialogue.received(std::string_view(replies).substr(at, piece));
    at += piece;
    if (step.startEncryption) (void)dialogue.encrypted();
    if (step.send == lines + ".\r\n") {
      if (dialogue.state() != SmtpDialogue::State::Message) __builtin_trap();
      dataSent = true;
    } else if (!step.send.empty() && !oneCommandLine(step.send)) {
      __builtin_trap();
    }
    if (dialogue.accepted() && !dataSent) __builtin_trap();
    if (dialogue.connectionReusable() && input.size() % 3 == 0) (void)dialogue.restart();
  }

  // The same replies through the window's flow, answering yes a few times.
  Connection connection;
  quiz::testing::FakePrompts prompts;
  prompts.yesNoAnswers = {true, true, false};
  MailSending sending(connection, prompts, [](const std::string&) {});
  sending.start(MailJob{"127.0.0.1:2525", message.sender, "t@example.org", message.body, ""});
  sending.connected();
  for (size_t at = 0; at < replies.size();) {
    const size_t piece = 1 + static_cast<unsigned char>(replies[at]) % 17;
    sending.received(std::string_view(replies).substr(at, piece));
    at += piece;
    if (at % 5 == 0) sending.encrypted();
    if (connection.opens > 1 && at % 7 == 0) sending.connected();
  }
  if (sending.sent() && !sending.finished()) __builtin_trap();
  return 0;
}
