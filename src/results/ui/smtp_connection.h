#pragma once
// The e-mail dialogue's connection over a real socket: a TCP connection that turns into TLS when
// the dialogue asks (the server's certificate verified against the system's authorities and the
// host name), with a time limit on every reply. Built into the mail module only (mail_link.h).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <string>

#include "results/ui/mail_link.h"

class QSslSocket;

namespace quiz::ui {

class SmtpConnection : public QObject, public MailLink {
  Q_OBJECT
 public:
  explicit SmtpConnection(QObject* parent = nullptr);
  ~SmtpConnection() override;

  void setEvents(MailEvents* events) override { events_ = events; }
  void setReplyTimeout(int milliseconds) override { timeoutMs_ = milliseconds; }
  void addTrustedCertificates(const std::string& pemFile) override;

  void open(const std::string& host, int port) override;
  void send(const std::string& bytes) override;
  void startEncryption() override;
  void close() override;
  bool canEncrypt() const override;
  std::string localHostName() const override;

 private:
  void timedOut();
  QPointer<QSslSocket> socket_;
  QTimer timer_;
  int timeoutMs_ = kReplyTimeoutMs;
  bool connected_ = false;
  QString host_;
  QList<QSslCertificate> extraAuthorities_;
  MailEvents* events_ = nullptr;
};

}  // namespace quiz::ui
