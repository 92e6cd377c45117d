#pragma once
// The e-mail dialogue's connection over a real socket: a TCP connection that turns into TLS when
// the dialogue asks (the server's certificate verified against the system's authorities and the
// host name), with a time limit on every reply.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <string>

#include "results/mail_sending.h"

class QSslSocket;

namespace quiz::ui {

class SmtpConnection : public QObject, public results::mail::MailConnection {
  Q_OBJECT
 public:
  static constexpr int kReplyTimeoutMs = 30000;

  explicit SmtpConnection(QObject* parent = nullptr);
  ~SmtpConnection() override;

  // Where the connection's events go.
  void setEvents(results::mail::MailSending* sending) { events_ = sending; }
  // The time allowed for each reply (and for opening the connection).
  void setReplyTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  // Authorities trusted besides the system's (for a server with its own certificate authority).
  void addTrustedCertificates(const QList<QSslCertificate>& certificates) { extraAuthorities_ += certificates; }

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
  results::mail::MailSending* events_ = nullptr;
};

}  // namespace quiz::ui
