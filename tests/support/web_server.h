#pragma once
// A local web server for the browser tests (form_server.py beside this file): it serves a folder
// on 127.0.0.1 at a port the system chose and records what forms post. Stopped when destroyed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <string>

namespace quiz::testing {

class WebServer {
 public:
  explicit WebServer(const std::string& folder) : posts_(QString::fromStdString(folder) + "/.posts") {
    process_.setProgram("python3");
    process_.setArguments({QStringLiteral(QUIZ_TESTS_DIR "/support/form_server.py"), QString::fromStdString(folder), posts_});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) {
      problem_ = "python3 cannot be started: " + process_.errorString();
      return;
    }
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
    }
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    if (line.startsWith("port ")) port_ = line.mid(5).toInt();
    else problem_ = "the server did not start: " + line;
  }
  ~WebServer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  int port() const { return port_; }
  const QString& problem() const { return problem_; }
  QUrl url(const QString& path) const { return QUrl(QString("http://127.0.0.1:%1%2").arg(port_).arg(path)); }
  // "PATH<TAB>BODY" for every post so far.
  QStringList posts() const {
    QFile file(posts_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  void clearPosts() { QFile::remove(posts_); }

 private:
  QProcess process_;
  QString posts_;
  QString problem_;
  int port_ = 0;
};

}  // namespace quiz::testing
