/*
 * Checks the address, calls the fetch function of the network module, which moduleEntry loads on
 * demand, and turns the raw answer into the body's outer HTML. Each failure comes back as a reason
 * with no page.
 */
#include "examrun/ui/page_fetch.h"

#include <QStringDecoder>
#include <QUrl>

#include "common/ui/optional_module.h"
#include "common/ui/qt_text.h"
#include "examrun/browser_page.h"

namespace quiz::ui {

namespace {

// The page's text: UTF-8 when the server says so or the bytes are UTF-8, else Windows-1252 as it is.
std::string pageText(const std::string& bytes, const std::string& contentType) {
  const bool saysUtf8 = QString::fromStdString(contentType).contains("utf-8", Qt::CaseInsensitive);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // A content type such as "text/html; charset=UTF-8" forces the decoded text even when some bytes
  // were not UTF-8; otherwise undecodable bytes are returned as they came.
  if (saysUtf8 || !utf8.hasError()) return fromQs(decoded);
  return bytes;
}

}  // namespace

script::FetchedPage fetchWebPage(const std::string& address, const FetchLimits& limits) {
  const QUrl url(qs(address).trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
    return {std::nullopt, "it is not a web address"};
  std::string error;
  const auto fetch = reinterpret_cast<FetchPage>(moduleEntry(kPageFetchModule, kFetchPage, &error));
  if (!fetch) return {std::nullopt, "pages cannot be fetched from this installation (" + error + ")"};
  const std::string encoded = url.toEncoded().toStdString();
  RawPage page;
  fetch(&encoded, &limits, &page);
  if (!page.ok) return {std::nullopt, fromQs(QString::fromStdString(page.problem))};
  return {bodyOuterHtml(pageText(page.bytes, page.contentType)), {}};
}

}  // namespace quiz::ui
