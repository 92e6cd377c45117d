/*
 * Implements the mail connection on a QSslSocket, with a single-shot timer measuring each wait.
 * open() builds a fresh socket that verifies the peer against the system authorities plus any
 * added ones. Each connect, read, encryption start or send restarts the timer, and socket signals
 * are forwarded to the MailEvents receiver set beforehand. A timeout before the connection is made
 * closes it and reports a socket error; a timeout after it only calls timedOut() on the receiver.
 */
#include "results/ui/smtp_connection.h"

#include <QHostInfo>
#include <QSslConfiguration>
#include <QSslSocket>


namespace quiz::ui {

SmtpConnection::SmtpConnection(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SmtpConnection::timedOut);
}

SmtpConnection::~SmtpConnection() { close(); }

void SmtpConnection::open(const std::string& host, int port) {
  // Any earlier socket is dropped first, so only one connection is open at a time and its late
  // signals no longer arrive.
  close();
  host_ = QString::fromStdString(host);
  connected_ = false;
  auto* socket = new QSslSocket(this);
  socket_ = socket;
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  if (!extraAuthorities_.isEmpty()) tls.addCaCertificates(extraAuthorities_);
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  socket->setSslConfiguration(tls);
  // The certificate is checked against the host name exactly as given to open().
  socket->setPeerVerifyName(host_);

  connect(socket, &QSslSocket::connected, this, [this] {
    connected_ = true;
    timer_.start(timeoutMs_);
    if (events_) events_->connected();
  });
  connect(socket, &QSslSocket::readyRead, this, [this, socket] {
    const QByteArray bytes = socket->readAll();
    timer_.start(timeoutMs_);
    if (events_) events_->received(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  });
  connect(socket, &QSslSocket::encrypted, this, [this] {
    timer_.start(timeoutMs_);
    if (events_) events_->encrypted();
  });
  connect(socket, &QSslSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
    // Stopping the timer here prevents a timeout report from following the error report.
    timer_.stop();
    if (events_) events_->socketError(static_cast<int>(error), socket->errorString().toStdString());
  });
  timer_.start(timeoutMs_);
  socket->connectToHost(host_, static_cast<quint16>(port));
}

void SmtpConnection::send(const std::string& bytes) {
  if (!socket_) return;
  socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  timer_.start(timeoutMs_);
}

void SmtpConnection::startEncryption() {
  if (!socket_) return;
  timer_.start(timeoutMs_);
  socket_->startClientEncryption();
}

void SmtpConnection::close() {
  timer_.stop();
  if (!socket_) return;
  QSslSocket* socket = socket_;
  socket_ = nullptr;
  // Signals are cut before aborting, so nothing raised during the abort reaches the receiver.
  // deleteLater lets a socket handler that called close() finish with the socket.
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void SmtpConnection::addTrustedCertificates(const std::string& pemFile) {
  // Certificates accumulate across calls and take effect at the next open().
  extraAuthorities_ += QSslCertificate::fromPath(QString::fromStdString(pemFile));
}

bool SmtpConnection::canEncrypt() const { return QSslSocket::supportsSsl(); }

std::string SmtpConnection::localHostName() const { return QHostInfo::localHostName().toStdString(); }

void SmtpConnection::timedOut() {
  if (!events_) return;
  if (!connected_) {
    close();
    events_->socketError(static_cast<int>(QAbstractSocket::SocketTimeoutError), "The connection timed out");
    return;
  }
  events_->timedOut();
}

}  // namespace quiz::ui

// The mail module's factory entry; the caller owns the new connection.
extern "C" Q_DECL_EXPORT quiz::ui::MailLink* quiz_make_mail_link() { return new quiz::ui::SmtpConnection; }
