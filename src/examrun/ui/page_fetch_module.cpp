// The network half of the script's page fetches, built as a module (quiz_pagefetch) so that Qt's
// network and TLS load only when a script first fetches a page.
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "examrun/ui/page_fetch.h"

namespace {

// Fetches with a local manager and a nested event loop, and fills page either with the bytes and
// content type or with a single problem text.
void fetch(const std::string& address, const quiz::ui::FetchLimits& limits, quiz::ui::RawPage& page) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QNetworkAccessManager manager;
  manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkRequest request(url);
  request.setTransferTimeout(static_cast<int>(limits.time.count()));
  request.setMaximumRedirectsAllowed(5);
  // The reply is declared after the manager, so it is destroyed before the manager.
  std::unique_ptr<QNetworkReply> reply(manager.get(request));

  // Window events keep flowing while the page comes.
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool timedOut = false, tooLarge = false;
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
    // total is -1 while the size is unknown, so taking the larger of the two trips the limit as
    // soon as either the announced size or the received size passes it.
    if (static_cast<quint64>(std::max(received, total)) > limits.bytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(limits.time);
  // A reply that has already finished would not emit finished again, so the loop is entered only
  // for one still running.
  if (!reply->isFinished()) loop.exec();
  QGuiApplication::restoreOverrideCursor();

  const QByteArray bytes = tooLarge || timedOut ? QByteArray() : reply->readAll();
  // Time-out and size are tested before the reply's error, since aborting also sets an error; with
  // the default limits the texts read 30 seconds and 8192 KB.
  if (timedOut) {
    page.problem = "no answer within " + std::to_string(limits.time.count() / 1000) + " seconds";
  } else if (tooLarge || static_cast<size_t>(bytes.size()) > limits.bytes) {
    page.problem = "the page is larger than " + std::to_string(limits.bytes / 1024) + " KB";
  } else if (reply->error() != QNetworkReply::NoError) {
    page.problem = reply->errorString().toStdString();
  } else {
    page.ok = true;
    page.bytes = bytes.toStdString();
    page.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
  }
}

}  // namespace

// Exported unmangled under the name kFetchPage looks up; all three pointers must be valid.
extern "C" Q_DECL_EXPORT void quiz_fetch_page(const std::string* url, const quiz::ui::FetchLimits* limits,
                                              quiz::ui::RawPage* page) {
  fetch(*url, *limits, *page);
}
