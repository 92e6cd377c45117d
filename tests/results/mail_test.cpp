// The e-mail message, the SMTP dialogue and the sending flow, without a socket.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "results/mail_message.h"
#include "results/mail_sending.h"
#include "results/smtp_dialogue.h"
#include "support/fakes.h"

namespace quiz::results::mail {
namespace {

// Splits on CRLF only, so a lone CR or LF stays inside its line. A final fragment without CRLF is
// kept only when it is not empty. For example, "a\r\nb\r\n" gives "a","b", "a\r\nb" gives the same
// two lines, and "" gives none.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      if (at < text.size()) lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Compares whole lines, so text that appears only inside a longer line does not count; the header
// checks depend on this.
bool hasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : linesOf(text))
    if (l == line) return true;
  return false;
}

// ---- the message --------------------------------------------------------------------------------

TEST(MailMessage, Base64LinesOf72) {
  // Empty input gives empty output, with no line break.
  EXPECT_EQ(base64Lines(""), "");
  // Standard padding: one byte leaves two '=' and two bytes leave one.
  EXPECT_EQ(base64Lines("M"), "TQ==");
  EXPECT_EQ(base64Lines("Ma"), "TWE=");
  EXPECT_EQ(base64Lines("Man"), "TWFu");
  // NUL and bytes above 0x7F are encoded like any other byte.
  EXPECT_EQ(base64Lines(std::string("\0\xff\xfe", 3)), "AP/+");
  // 100 bytes: 136 characters, a line of 72 and one of 64.
  const std::vector<std::string> lines = linesOf(base64Lines(std::string(100, 'x')));
  // linesOf ignores a missing trailing CRLF, so the count is two whether or not base64Lines ends
  // the last line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 72u);
  EXPECT_EQ(lines[1].size(), 64u);
  // 54 bytes fill one line exactly, with no break after it.
  EXPECT_EQ(base64Lines(std::string(54, 'x')).size(), 72u);
}

// dataLines turns each lone LF or lone CR into CRLF and adds a final CRLF when it is missing. It
// doubles a leading dot on every line, so ".hidden" becomes "..hidden" and "..two" becomes
// "...two", while a dot further in is left alone. Empty input stays empty.
TEST(MailMessage, LineBreaksAndDots) {
  struct Case {
    std::string in, data;
  } cases[] = {
      {"a\r\nb", "a\r\nb\r\n"},
      {"a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
      {".hidden\r\n..two\r\nnot.first", "..hidden\r\n...two\r\nnot.first\r\n"},
      {".", "..\r\n"},
      {"", ""},
  };
  // Streaming the input names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(dataLines(c.in), c.data) << c.in;
  // CR and LF are removed rather than replaced, so "Bcc: x" is glued to the text before it and
  // never starts a header line of its own.
  EXPECT_EQ(withoutLineBreaks("a\r\nBcc: x\rb\n"), "aBcc: xb");
}

// The expected From line shows the part of the address before the @ as the display name, and the
// sender's CRLF is removed from inside the angle brackets.
TEST(MailMessage, HeadersAndParts) {
  MailMessage m;
  m.sender = "ada@example.org\r\nBcc: evil@example.org";
  m.recipient = "teacher@example.org";
  m.body = "Score 85\n.line with a dot";
  m.attachmentName = "results.xml";
  m.attachmentBytes = std::string(100, '\x01');
  // With an attachment the message nests two multiparts: the outer one closes with
  // "--Unique-Boundary--" and the inner one with "--Unique-Boundary-2--".
  const std::string text = buildMessage(m);
  EXPECT_TRUE(text.starts_with("MIME-Version: 1.0\r\n"));
  EXPECT_TRUE(hasLine(text, "From: ada <ada@example.orgBcc: evil@example.org>"));
  // hasLine needs an exact line, so this fails only if the Bcc text had been split onto a header
  // line of its own.
  EXPECT_FALSE(hasLine(text, "Bcc: evil@example.org>"));
  EXPECT_TRUE(hasLine(text, "To: <teacher@example.org>"));
  EXPECT_TRUE(hasLine(text, "Subject: Examora Automated Email"));
  // The boundary parameter sits on a folded continuation line indented by fourteen spaces.
  EXPECT_TRUE(hasLine(text, "              boundary=Unique-Boundary"));
  EXPECT_TRUE(hasLine(text, "Content-type: text/plain; charset=US-ASCII"));
  EXPECT_TRUE(hasLine(text, " name=\"results.xml\""));
  // Each closing boundary on a line of its own, the outer one last.
  EXPECT_TRUE(hasLine(text, "--Unique-Boundary-2--"));
  // The CRLF before the final boundary proves the boundary starts a fresh line.
  EXPECT_TRUE(text.ends_with("\r\n--Unique-Boundary--\r\n"));
  // Dot-stuffing is the data's business, not the message's.
  EXPECT_TRUE(hasLine(text, ".line with a dot"));
  // Only dataLines doubles the dot, so the message text keeps ".line with a dot" unchanged.
  EXPECT_TRUE(hasLine(dataLines(text), "..line with a dot"));
  // Without an attachment the text part still ends with the closing boundary.
  m.attachmentName.clear();
  const std::string plain = buildMessage(m);
  EXPECT_EQ(plain.find("Unique-Boundary-2"), std::string::npos);
  EXPECT_TRUE(plain.ends_with("\r\n--Unique-Boundary--\r\n"));
}

// The body holds bytes above 0x7F, and the expected headers switch from US-ASCII to windows-1252
// with an 8bit transfer encoding.
TEST(MailMessage, CharsetAndBoundaryFollowTheText) {
  MailMessage m;
  m.sender = "a@b";
  m.recipient = "c@d";
  m.body = "Caf\xe9 \x80 5";  // Windows-1252
  std::string text = buildMessage(m);
  EXPECT_TRUE(hasLine(text, "Content-type: text/plain; charset=windows-1252"));
  EXPECT_TRUE(hasLine(text, "Content-Transfer-Encoding: 8bit"));
  // A text that holds the usual boundary gets another one.
  m.body = "--Unique-Boundary--\n";
  text = buildMessage(m);
  EXPECT_TRUE(hasLine(text, "              boundary=Unique-Boundary.1"));
  EXPECT_TRUE(text.ends_with("\r\n--Unique-Boundary.1--\r\n"));
}

// Expected rules: surrounding spaces are trimmed and the default port is 25. A bracketed host may
// carry a port, while a bare "::1" is taken whole as the host. The port must be present after a
// colon, within 1 to 65535 and all digits. The host must be non-empty and hold no space or line
// break, and a '[' needs its ']'.
TEST(MailMessage, ServerAddresses) {
  struct Case {
    const char* setting;
    const char* host;  // nullptr: invalid
    int port;
  } cases[] = {
      {"mail.example.org", "mail.example.org", 25},
      {"  127.0.0.1:2525 ", "127.0.0.1", 2525},
      {"[::1]:587", "::1", 587},
      {"::1", "::1", 25},
      {"host:", nullptr, 0},
      {"host:0", nullptr, 0},
      {"host:65536", nullptr, 0},
      {"host:25x", nullptr, 0},
      {":25", nullptr, 0},
      {"", nullptr, 0},
      {"two words", nullptr, 0},
      {"evil\r\nhost", nullptr, 0},
      {"[::1", nullptr, 0},
  };
  for (const Case& c : cases) {
    // The result is tested as a boolean and then read through ->, so a rejected setting gives an
    // empty result.
    const auto a = parseServerAddress(c.setting);
    if (!c.host) {
      EXPECT_FALSE(a) << c.setting;
      continue;
    }
    ASSERT_TRUE(a) << c.setting;
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
  }
  // Both backslash and slash act as folder separators; only the final name is kept.
  EXPECT_EQ(attachmentFileName("C:\\tests\\one\\_score.xml"), "_score.xml");
  EXPECT_EQ(attachmentFileName("/tmp/one/_score.xml"), "_score.xml");
}

// ---- replies ------------------------------------------------------------------------------------

TEST(ReplyReader, ReadsAndRefuses) {
  // Replies may arrive in pieces. Here the CRLF after "SIZE 100" is split across two add calls,
  // and a bare LF also ends a line.
  ReplyReader r;
  ASSERT_TRUE(r.add("250-mail.example.org\r\n250-SIZE 100\r"));
  // Nothing is returned until a line with a space after the code closes the multi-line reply.
  EXPECT_FALSE(r.next());
  ASSERT_TRUE(r.add("\n250 STARTTLS\n220\r\n"));
  auto first = r.next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->code, 250);
  // Each line's text is kept without the code and its '-' or ' ' separator.
  EXPECT_EQ(first->lines, (std::vector<std::string>{"mail.example.org", "SIZE 100", "STARTTLS"}));
  auto second = r.next();
  ASSERT_TRUE(second);
  // A code with no text still ends a reply on its own line.
  EXPECT_EQ(second->code, 220);
  // Both replies were taken out, so no buffered input is left.
  EXPECT_FALSE(r.pending());

  // Refused in turn: no code, a two-digit code, a letter right after the code, first digit 6, a
  // code that changes within one reply, and first digit 0.
  for (const char* bad : {"hello\r\n", "25\r\n", "250x\r\n", "650 no\r\n", "250-a\r\n251 b\r\n", "099 x\r\n"}) {
    ReplyReader reader;
    EXPECT_FALSE(reader.add(bad)) << bad;
    // A refusal leaves the reader marked broken.
    EXPECT_TRUE(reader.broken());
  }
  ReplyReader endless;
  // A single line longer than kMaxLine is refused before any line break arrives, so unbounded
  // input cannot pile up in the buffer.
  EXPECT_FALSE(endless.add(std::string(ReplyReader::kMaxLine + 1, '2')));
}

// ---- the dialogue -------------------------------------------------------------------------------

Envelope envelope() { return Envelope{"pc1", "ada@example.org", "teacher@example.org", "Subject: x\r\n\r\nhi\r\n"}; }

// A conversation: each server reply and what the client must send after it ("" nothing).
struct Turn {
  // reply is the server's whole reply text; sent is the exact bytes the client must answer with.
  std::string reply, sent;
};

// Each reply is fed in order, and a mismatch reports which reply it followed.
void converse(SmtpDialogue& d, const std::vector<Turn>& turns) {
  for (const Turn& t : turns) EXPECT_EQ(d.received(t.reply).send, t.sent) << "after " << t.reply;
}

// With false as the second argument, the offered STARTTLS is passed over and MAIL FROM follows
// EHLO directly.
TEST(SmtpDialogue, SpeaksTheWholeDialogue) {
  SmtpDialogue d(envelope(), false);
  // The client speaks only after the server's greeting, so connecting sends nothing.
  EXPECT_EQ(d.connected().send, "");
  converse(d, {{"220 mail.example.org ESMTP\r\n", "EHLO pc1\r\n"},
               {"250-mail.example.org\r\n250 STARTTLS\r\n", "MAIL FROM:<ada@example.org>\r\n"},
               {"250 OK\r\n", "RCPT TO:<teacher@example.org>\r\n"},
               {"250 OK\r\n", "DATA\r\n"},
               {"354 go on\r\n", "Subject: x\r\n\r\nhi\r\n.\r\n"},
               {"250 queued\r\n", "QUIT\r\n"}});
  // The 250 after the data counts as accepted before QUIT is answered.
  EXPECT_TRUE(d.accepted());
  // The 221 reply asks the caller to close the socket.
  EXPECT_TRUE(d.received("221 bye\r\n").close);
  EXPECT_EQ(d.state(), SmtpDialogue::State::Closed);
}

// failedAt is the state the dialogue was in when the failing reply came. A refusal within the
// transaction leaves the connection reusable, while 421, an unreadable reply or an extra
// unrequested reply does not.
TEST(SmtpDialogue, RefusalsFail) {
  struct Case {
    std::vector<std::string> replies;  // after the greeting and EHLO
    SmtpDialogue::State failedAt;
    bool reusable;
  } cases[] = {
      {{"550 no such sender\r\n"}, SmtpDialogue::State::MailFrom, true},
      {{"250 OK\r\n", "550 5.1.1 no such user\r\n"}, SmtpDialogue::State::RcptTo, true},
      {{"250 OK\r\n", "250 OK\r\n", "503 bad sequence\r\n"}, SmtpDialogue::State::Data, true},
      {{"250 OK\r\n", "250 OK\r\n", "354 go\r\n", "552 too big\r\n"}, SmtpDialogue::State::Message, true},
      {{"250 OK\r\n", "421 closing\r\n"}, SmtpDialogue::State::RcptTo, false},
      {{"250 OK\r\n", "garbage\r\n"}, SmtpDialogue::State::RcptTo, false},
      {{"250 OK\r\n", "250 OK\r\n250 too many\r\n"}, SmtpDialogue::State::RcptTo, false},
  };
  for (const Case& c : cases) {
    SmtpDialogue d(envelope(), false);
    d.connected();
    d.received("220 hi\r\n");
    d.received("250 hello\r\n");
    // before is reset inside the loop, so afterwards it holds the state as of the last reply.
    SmtpDialogue::State before = d.state();
    for (const std::string& r : c.replies) {
      before = d.state();
      d.received(r);
    }
    EXPECT_TRUE(d.failed()) << c.replies.back();
    EXPECT_FALSE(d.accepted());
    EXPECT_EQ(before, c.failedAt) << c.replies.back();
    EXPECT_EQ(d.connectionReusable(), c.reusable) << c.replies.back();
    EXPECT_FALSE(d.failure().empty());
  }
  // No greeting, or a refused one, fails at once and wants a new connection.
  for (const char* greeting : {"554 go away\r\n", "250 not a greeting\r\n"}) {
    SmtpDialogue d(envelope(), false);
    d.connected();
    // The dialogue asks for the socket to be closed at once, without sending QUIT.
    EXPECT_TRUE(d.received(greeting).close);
    EXPECT_TRUE(d.failed());
    EXPECT_FALSE(d.connectionReusable());
  }
}

// A 450 to RCPT is transient: nothing is sent, the connection stays usable, and after RSET's 250
// the transaction restarts at MAIL FROM.
TEST(SmtpDialogue, RetryResetsOnTheSameConnection) {
  SmtpDialogue d(envelope(), false);
  d.connected();
  converse(d, {{"220 hi\r\n", "EHLO pc1\r\n"},
               {"250 hello\r\n", "MAIL FROM:<ada@example.org>\r\n"},
               {"250 OK\r\n", "RCPT TO:<teacher@example.org>\r\n"},
               {"450 try later\r\n", ""}});
  ASSERT_TRUE(d.connectionReusable());
  EXPECT_EQ(d.restart().send, "RSET\r\n");
  converse(d, {{"250 reset\r\n", "MAIL FROM:<ada@example.org>\r\n"},
               {"250 OK\r\n", "RCPT TO:<teacher@example.org>\r\n"},
               {"250 OK\r\n", "DATA\r\n"}});
}

// A 502 to EHLO makes the client fall back to HELO with the same host name.
TEST(SmtpDialogue, HeloWhenEhloIsUnknown) {
  SmtpDialogue d(envelope(), true);
  d.connected();
  converse(d, {{"220 hi\r\n", "EHLO pc1\r\n"},
               {"502 what\r\n", "HELO pc1\r\n"},
               {"250 hello\r\n", "MAIL FROM:<ada@example.org>\r\n"}});
}

// The lowercase "starttls" in the EHLO reply is still recognised, and with true as the second
// argument it is taken up.
TEST(SmtpDialogue, StartTlsWhenOfferedAndNeverPlainAfterwards) {
  SmtpDialogue d(envelope(), true);
  d.connected();
  converse(d, {{"220 hi\r\n", "EHLO pc1\r\n"}, {"250-hello\r\n250-SIZE 9\r\n250 starttls\r\n", "STARTTLS\r\n"}});
  // The go-ahead sends nothing and asks the caller to start the handshake. The caller then calls
  // encrypted(), which repeats EHLO as required after encryption starts.
  const DialogueStep go = d.received("220 go ahead\r\n");
  EXPECT_TRUE(go.startEncryption);
  EXPECT_EQ(go.send, "");
  EXPECT_EQ(d.encrypted().send, "EHLO pc1\r\n");
  // Offered again after the handshake: not asked for a second time.
  converse(d, {{"250-hello\r\n250 STARTTLS\r\n", "MAIL FROM:<ada@example.org>\r\n"}});
  EXPECT_TRUE(d.encryptedNow());

  // A refused STARTTLS ends the dialogue instead of going on in plain text.
  SmtpDialogue refused(envelope(), true);
  refused.connected();
  converse(refused, {{"220 hi\r\n", "EHLO pc1\r\n"}, {"250-hello\r\n250 STARTTLS\r\n", "STARTTLS\r\n"}});
  // 454 closes the connection instead of letting the dialogue continue unencrypted.
  EXPECT_TRUE(refused.received("454 not now\r\n").close);
  EXPECT_TRUE(refused.failed());
  // Plain text sent after the go-ahead (before the handshake) is an attack, not a reply.
  SmtpDialogue injected(envelope(), true);
  injected.connected();
  converse(injected, {{"220 hi\r\n", "EHLO pc1\r\n"}, {"250-hello\r\n250 STARTTLS\r\n", "STARTTLS\r\n"}});
  // Bytes in the same chunk after the go-ahead were read before encryption, so the dialogue closes
  // instead of treating them as a reply.
  EXPECT_TRUE(injected.received("220 go ahead\r\n250 injected\r\n").close);
  EXPECT_TRUE(injected.failed());
}

// Line breaks are removed from the host name and the addresses, and '<' and '>' are removed from
// the sender, so the injected text stays inside one command.
TEST(SmtpDialogue, AddressesCannotCarryCommands) {
  Envelope e = envelope();
  e.sender = "ada@example.org>\r\nRCPT TO:<evil@example.org";
  e.localHost = "pc1\r\nQUIT";
  SmtpDialogue d(e, false);
  d.connected();
  converse(d, {{"220 hi\r\n", "EHLO pc1QUIT\r\n"},
               {"250 hello\r\n", "MAIL FROM:<ada@example.orgRCPT TO:evil@example.org>\r\n"}});
}

// ---- the sending flow ----------------------------------------------------------------------------

class FakeConnection : public MailConnection {
 public:
  std::vector<std::string> calls;  // "open host:port", "send ...", "tls", "close"
  void open(const std::string& host, int port) override { calls.push_back("open " + host + ":" + std::to_string(port)); }
  void send(const std::string& bytes) override { calls.push_back("send " + bytes); }
  void startEncryption() override { calls.push_back("tls"); }
  void close() override { calls.push_back("close"); }
  // The fake reports that it cannot encrypt, and no flow below expects a "tls" call.
  bool canEncrypt() const override { return false; }
  std::string localHostName() const override { return "pc1"; }
  // Counts recorded calls that start with prefix; for example, "open " counts one per connection.
  int count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls) n += c.starts_with(prefix);
    return n;
  }
};

// Members are built in declaration order, so connection, prompts and statuses exist before
// sending, which holds references to them. The lambda appends each status in the order it is
// reported.
struct Flow {
  FakeConnection connection;
  testing::FakePrompts prompts;
  std::vector<std::string> statuses;
  MailSending sending{connection, prompts, [this](const std::string& s) { statuses.push_back(s); }};

  // Port 2525 is given explicitly, and the empty last field means no attachment.
  MailJob job(const std::string& server = "mail.example.org:2525") {
    return MailJob{server, "ada@example.org", "teacher@example.org", "Hello", ""};
  }
  // Drives the dialogue past the greeting and EHLO, so the next received reply answers MAIL FROM.
  void greetAndHello() {
    sending.connected();
    sending.received("220 hi\r\n");
    sending.received("250 hello\r\n");
  }
};

TEST(MailSending, InvalidEntriesConnectNowhere) {
  // Empty, blank and out-of-range server settings finish at once: nothing is opened and one error
  // prompt is shown.
  for (const char* server : {"", "   ", "host:99999"}) {
    Flow f;
    f.sending.start(f.job(server));
    EXPECT_TRUE(f.sending.finished());
    EXPECT_TRUE(f.connection.calls.empty());
    ASSERT_EQ(f.prompts.shown.size(), 1u);
    EXPECT_EQ(f.prompts.shown[0].message,
              "QuizScript Error: Email\r\n\r\n%SMTP%, %MAILTO%, or %MAILFROM% entry invalid.");
  }
  // An empty recipient also stops before any connection, and the test leaves the prompt unchecked.
  Flow f;
  MailJob noRecipient = f.job();
  noRecipient.recipient = "";
  f.sending.start(noRecipient);
  EXPECT_TRUE(f.sending.finished());
  EXPECT_TRUE(f.connection.calls.empty());
}

TEST(MailSending, StatusesInOrderAndCompleteOnlyWhenAccepted) {
  testing::TempFolder folder;
  const std::string attachment = folder.file("_score.xml");
  // Written in binary mode so the embedded NUL reaches the file.
  std::ofstream(attachment, std::ios::binary) << std::string("a\0b", 3);
  Flow f;
  MailJob job = f.job();
  job.attachmentPath = attachment;
  f.sending.start(job);
  // start opens the parsed host and port right away, before any reply.
  EXPECT_EQ(f.connection.calls.back(), "open mail.example.org:2525");
  f.greetAndHello();
  // The replies to MAIL FROM and RCPT TO.
  f.sending.received("250 OK\r\n");
  f.sending.received("250 OK\r\n");
  EXPECT_FALSE(f.sending.finished());
  f.sending.received("354 go\r\n");
  // After 354 the whole message goes out in one send call, so the last call holds the attachment
  // headers.
  EXPECT_NE(f.connection.calls.back().find("filename=\"_score.xml\""), std::string::npos);
  EXPECT_NE(f.connection.calls.back().find("YQBi"), std::string::npos);  // "a\0b"
  EXPECT_FALSE(f.sending.finished());
  f.sending.received("250 queued\r\n");
  // Only the 250 after the data finishes the flow and marks the mail as sent.
  EXPECT_TRUE(f.sending.finished());
  EXPECT_TRUE(f.sending.sent());
  EXPECT_EQ(f.statuses, (std::vector<std::string>{kStatusEncoding, kStatusConnecting, kStatusConnected,
                                                  kStatusSending, kStatusComplete}));
  EXPECT_TRUE(f.prompts.shown.empty());
  // The server closing after it took the mail is no error.
  f.sending.socketError(1, "The remote host closed the connection");
  EXPECT_TRUE(f.prompts.shown.empty());
}

// The yes/no answers are used in turn: yes retries after a 550 to RCPT by sending RSET on the same
// connection, then no gives up after the second refusal. The flow then closes the connection,
// reports not sent, and never opens a second connection.
TEST(MailSending, RefusalAsksAndRetriesWithReset) {
  Flow f;
  f.prompts.yesNoAnswers = {true, false};
  f.sending.start(f.job());
  f.greetAndHello();
  f.sending.received("250 OK\r\n");
  f.sending.received("550 no such user\r\n");
  ASSERT_EQ(f.prompts.shown.size(), 2u);
  EXPECT_EQ(f.prompts.shown[0].message, "There has been an error sending the email.");
  EXPECT_EQ(f.prompts.shown[0].title, "Email Error");
  EXPECT_EQ(f.prompts.shown[1].message, "Would you like to try sending the email again?");
  EXPECT_EQ(f.prompts.shown[1].title, "Email");
  EXPECT_EQ(f.connection.calls.back(), "send RSET\r\n");
  // These replies answer RSET, MAIL FROM and the repeated RCPT TO.
  f.sending.received("250 reset\r\n");
  f.sending.received("250 OK\r\n");
  f.sending.received("550 still no\r\n");
  EXPECT_TRUE(f.sending.finished());
  EXPECT_FALSE(f.sending.sent());
  EXPECT_EQ(f.statuses.back(), kStatusNotSent);
  EXPECT_EQ(f.connection.calls.back(), "close");
  EXPECT_EQ(f.sending.connections(), 1);
}

TEST(MailSending, LostConnectionsAndSilenceReconnect) {
  // A socket error: the platform's number and text, then the question; yes opens a new connection.
  Flow f;
  f.prompts.yesNoAnswers = {true};
  f.sending.start(f.job());
  // A refused connection shows the platform's error number and text, then asks whether to retry;
  // yes opens a second connection.
  f.sending.socketError(0, "Connection refused");
  ASSERT_GE(f.prompts.shown.size(), 2u);
  EXPECT_EQ(f.prompts.shown[0].message, "Error Number: 0\r\nConnection refused\r\nWinsock1");
  EXPECT_EQ(f.prompts.shown[0].title, "Email Error");
  EXPECT_EQ(f.sending.connections(), 2);
  EXPECT_EQ(f.connection.count("open "), 2);
  EXPECT_FALSE(f.sending.finished());
  // A server that stops answering: the dialogue error, and a new connection (not RSET) on yes.
  f.prompts.yesNoAnswers = {true};
  // The second connection is greeted, then the server goes silent. A timeout counts as a dialogue
  // error, and the retry opens a third connection instead of sending RSET.
  f.greetAndHello();
  f.sending.timedOut();
  // Prompt 2 follows the socket error and its question, which are prompts 0 and 1.
  EXPECT_EQ(f.prompts.shown[2].message, "There has been an error sending the email.");
  EXPECT_EQ(f.sending.connections(), 3);
  EXPECT_EQ(f.connection.count("send RSET"), 0);
  // No: not sent, never "complete".
  f.prompts.yesNoAnswers = {false};
  // On the third connection the server drops out after the greeting. With no as the answer, the
  // flow finishes unsent.
  f.sending.connected();
  f.sending.received("220 hi\r\n");
  f.sending.socketError(1, "The remote host closed the connection");
  EXPECT_TRUE(f.sending.finished());
  EXPECT_EQ(f.statuses.back(), kStatusNotSent);
  EXPECT_EQ(std::count(f.statuses.begin(), f.statuses.end(), std::string(kStatusComplete)), 0);
  // One "connecting" status is reported for each of the three connections.
  EXPECT_EQ(std::count(f.statuses.begin(), f.statuses.end(), std::string(kStatusConnecting)), 3);
}

}  // namespace
}  // namespace quiz::results::mail
