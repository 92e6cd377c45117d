// The e-mail window against a real SMTP server on the loopback address (tests/support/smtp_server.py,
// run with the system's Python, which has the aiosmtpd package): what arrives, checked with Python's
// email parser, and how refusals, dropped and silent connections and a closed port are told.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSslSocket>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "common/ui/modal_runner.h"
#include "results/mail_sending.h"
#include "results/ui/frm_email.h"
#include "results/ui/mail_link.h"
#include "support/fakes.h"

using namespace quiz;
using namespace quiz::ui;
using namespace quiz::results::mail;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

// The server, started on a free port; stopped (its standard input closed) at the end.
class SmtpServer {
 public:
  SmtpServer(const std::string& mode, const TempFolder& folder) : folder_(folder) {
    process_.setProgram("/usr/bin/python3");
    process_.setArguments({QString(QUIZ_SOURCE_DIR) + "/tests/support/smtp_server.py", QString::fromStdString(mode),
                           QString::fromStdString(folder.str())});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    // A busy machine may take a while to start Python.
    while (process_.waitForReadyRead(90000)) {
      if (!process_.canReadLine()) continue;
      const QByteArray line = process_.readLine().trimmed();
      if (line.startsWith("port ")) port_ = line.mid(5).toInt();
      break;
    }
  }
  ~SmtpServer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // What the server took as message N (from 1): the parser's reading, or an empty object.
  QJsonObject message(int n) const {
    QFile file(QString::fromStdString(folder_.file("message" + std::to_string(n) + ".json")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }

 private:
  const TempFolder& folder_;
  QProcess process_;
  int port_ = 0;
};

// Works the window as the replay does: shows it, waits for the sending to end, presses OK; keeps
// the status lines.
class RecordingRunner : public ModalRunner, public ActionSource {
 public:
  std::vector<std::string> statuses;
  void run(QDialog& window, const std::string&, const Answer& answer) override {
    window.show();
    answer(*this);
  }
  void show(QDialog& window, const std::string&) override { window.show(); }
  void work(const std::function<void()>&, const Answer& answer) override { answer(*this); }
  void record(std::string_view event, std::initializer_list<std::string_view> fields) override {
    if (event == "status") statuses.emplace_back(*fields.begin());
  }
  bool realTime() const override { return false; }
  replay::Action expect(std::initializer_list<std::string_view>, const std::string& waiting) override {
    QTest::qFail(("no action for " + waiting).c_str(), __FILE__, __LINE__);
    throw std::runtime_error("no action");
  }
  std::optional<replay::Action> takeIf(std::initializer_list<std::string_view>) override { return std::nullopt; }
  [[noreturn]] void fail(const std::string& message) override { throw std::runtime_error(message); }
};

int freePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();  // closed again when probe goes
}

MailJob jobFor(const std::string& server) {
  return MailJob{server, "ada.lovelace@example.org", "teacher@example.org", "Score: 85\n.a line with a dot\nEnd", ""};
}

std::vector<std::string> messagesShown(const FakePrompts& prompts) {
  std::vector<std::string> out;
  for (const auto& s : prompts.shown) out.push_back(s.title + ": " + s.message);
  return out;
}

}  // namespace

class FrmEmailTest : public QObject {
  Q_OBJECT
 private slots:
  void deliversTextAndAttachmentByteForByte();
  void failuresAreToldAndYesTriesAgain_data();
  void failuresAreToldAndYesTriesAgain();
  void nothingListening();
  void invalidServerConnectsNowhere();
  void keptWindowSendsEachJobAfresh();
  void encryptionIsVerified();
};

void FrmEmailTest::deliversTextAndAttachmentByteForByte() {
  TempFolder folder, files;
  SmtpServer server("normal", folder);
  QVERIFY(server.port() > 0);
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  bytes += std::string("\r\n.\r\n.line\r\nQUIT\r\n\x1a\x00", 20);
  const std::string path = files.file("_results.xml");
  std::ofstream(path, std::ios::binary) << bytes;

  FakePrompts prompts;
  RecordingRunner runner;
  frmEmail window(prompts);
  window.setRunner(runner);
  MailJob job = jobFor(server.address());
  job.attachmentPath = path;
  window.run(job);

  QVERIFY(window.sending().sent());
  QVERIFY(window.okButton()->isEnabled());
  QCOMPARE(window.statusLine()->text(), QString("Email procedure complete."));
  QCOMPARE(runner.statuses, (std::vector<std::string>{"Email Status :", "Encoding file attachment . . .",
                                                       "Connecting to Mail Server", "Connected to Mail Server",
                                                       "Sending mail . . . ", "Email procedure complete."}));
  QVERIFY(prompts.shown.empty());
  const QJsonObject m = server.message(1);
  QCOMPARE(m["mail_from"].toString(), QString("ada.lovelace@example.org"));
  QCOMPARE(m["rcpt_tos"].toArray().first().toString(), QString("teacher@example.org"));
  QCOMPARE(m["subject"].toString(), QString("Examora Automated Email"));
  QCOMPARE(m["to"].toString(), QString("teacher@example.org"));
  QVERIFY2(m["from"].toString().contains("<ada.lovelace@example.org>"), qPrintable(m["from"].toString()));
  QCOMPARE(m["defects"].toArray().size(), 0);
  QCOMPARE(m["body"].toString(), QString("Score: 85\r\n.a line with a dot\r\nEnd\r\n"));
  const QJsonArray attachments = m["attachments"].toArray();
  QCOMPARE(attachments.size(), 1);
  QCOMPARE(attachments[0].toObject()["filename"].toString(), QString("_results.xml"));
  const QByteArray arrived = QByteArray::fromBase64(attachments[0].toObject()["data"].toString().toLatin1());
  QCOMPARE(arrived, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void FrmEmailTest::failuresAreToldAndYesTriesAgain_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("message");  // a pattern
  QTest::newRow("recipient refused") << "refuse-recipient" << "^Email Error: There has been an error sending the email\\.$";
  QTest::newRow("closed during DATA") << "close-in-data"
                                      << "^Email Error: Error Number: 1\\r\\n.+\\r\\nWinsock1$";
  QTest::newRow("never answers") << "silent" << "^Email Error: There has been an error sending the email\\.$";
}

void FrmEmailTest::failuresAreToldAndYesTriesAgain() {
  QFETCH(QString, mode);
  QFETCH(QString, message);
  TempFolder folder;
  SmtpServer server(mode.toStdString(), folder);
  QVERIFY(server.port() > 0);
  FakePrompts prompts;
  prompts.yesNoAnswers = {true};
  RecordingRunner runner;
  frmEmail window(prompts);
  window.setRunner(runner);
  // A short wait for the silent server; the usual one once the error has been told, so that a
  // busy machine does not turn the second attempt into another time-out.
  window.connection().setReplyTimeout(2000);
  prompts.onInformation = [&window](const std::string&) {
    window.connection().setReplyTimeout(MailLink::kReplyTimeoutMs);
  };
  window.run(jobFor(server.address()));

  const std::vector<std::string> shown = messagesShown(prompts);
  QCOMPARE(shown.size(), size_t(2));
  QVERIFY2(QRegularExpression(message).match(QString::fromStdString(shown[0])).hasMatch(), shown[0].c_str());
  QCOMPARE(shown[1], std::string("Email: Would you like to try sending the email again?"));
  // Yes sent the mail after all, and only then is it complete.
  QVERIFY(window.sending().sent());
  QCOMPARE(runner.statuses.back(), std::string("Email procedure complete."));
  QCOMPARE(server.message(1)["body"].toString(), QString("Score: 85\r\n.a line with a dot\r\nEnd\r\n"));
  QVERIFY(server.message(2).isEmpty());
  // A refusal is retried on the same connection; a dropped or silent one on a new connection.
  QCOMPARE(window.sending().connections(), mode == "refuse-recipient" ? 1 : 2);
}

void FrmEmailTest::nothingListening() {
  FakePrompts prompts;
  prompts.yesNoAnswers = {true, false};
  RecordingRunner runner;
  frmEmail window(prompts);
  window.setRunner(runner);
  window.run(jobFor("127.0.0.1:" + std::to_string(freePort())));
  const std::vector<std::string> shown = messagesShown(prompts);
  QCOMPARE(shown.size(), size_t(4));
  QCOMPARE(shown[0], std::string("Email Error: Error Number: 0\r\nConnection refused\r\nWinsock1"));
  QCOMPARE(shown[2], shown[0]);
  QCOMPARE(window.sending().connections(), 2);
  QVERIFY(!window.sending().sent());
  QVERIFY(window.okButton()->isEnabled());
  QCOMPARE(runner.statuses.back(), std::string("Email was not sent."));
  QCOMPARE(std::count(runner.statuses.begin(), runner.statuses.end(), std::string("Email procedure complete.")), 0);
}

void FrmEmailTest::invalidServerConnectsNowhere() {
  FakePrompts prompts;
  RecordingRunner runner;
  frmEmail window(prompts);
  window.setRunner(runner);
  window.run(jobFor(""));
  QCOMPARE(messagesShown(prompts),
           std::vector<std::string>{
               "QuizScript Error: QuizScript Error: Email\r\n\r\n%SMTP%, %MAILTO%, or %MAILFROM% entry invalid."});
  QVERIFY(window.okButton()->isEnabled());
  QCOMPARE(window.sending().connections(), 0);
}

// The window is kept for the program's life: a showing whose sending failed leaves nothing behind
// for the next one, which sends its own job from the first status on.
void FrmEmailTest::keptWindowSendsEachJobAfresh() {
  TempFolder folder;
  SmtpServer server("normal", folder);
  QVERIFY(server.port() > 0);
  FakePrompts prompts;
  RecordingRunner runner;
  frmEmail window(prompts);
  window.setRunner(runner);
  window.run(jobFor(""));
  QVERIFY(!window.isVisible() && !window.sending().sent());
  runner.statuses.clear();
  window.startShowing();
  QVERIFY(!window.okButton()->isEnabled());
  window.run(jobFor(server.address()));
  QVERIFY(window.sending().sent());
  QCOMPARE(runner.statuses.front(), std::string("Email Status :"));
  QCOMPARE(runner.statuses.back(), std::string("Email procedure complete."));
  QCOMPARE(server.message(1)["body"].toString(), QString("Score: 85\r\n.a line with a dot\r\nEnd\r\n"));
}

void FrmEmailTest::encryptionIsVerified() {
  if (!QSslSocket::supportsSsl()) QSKIP("no TLS on this system");
  TempFolder folder;
  SmtpServer server("tls", folder);
  QVERIFY(server.port() > 0);
  // A certificate nobody vouches for: the handshake fails, the mail is not sent in plain text.
  {
    FakePrompts prompts;
    RecordingRunner runner;
    frmEmail window(prompts);
    window.setRunner(runner);
    window.run(jobFor(server.address()));
    const std::vector<std::string> shown = messagesShown(prompts);
    QCOMPARE(shown.size(), size_t(2));
    QVERIFY2(shown[0].starts_with("Email Error: Error Number: 13\r\n"), shown[0].c_str());
    QVERIFY(!window.sending().sent());
    QVERIFY(server.message(1).isEmpty());
  }
  // Trusted: the mail goes encrypted (the server takes it only after STARTTLS).
  FakePrompts prompts;
  RecordingRunner runner;
  frmEmail window(prompts);
  window.setRunner(runner);
  window.connection().addTrustedCertificates(folder.file("cert.pem"));
  window.run(jobFor(server.address()));
  QVERIFY2(prompts.shown.empty(), prompts.shown.empty() ? "" : prompts.shown[0].message.c_str());
  QVERIFY(window.sending().sent());
  QCOMPARE(server.message(1)["subject"].toString(), QString("Examora Automated Email"));
}

QTEST_MAIN(FrmEmailTest)
#include "frm_email_test.moc"
