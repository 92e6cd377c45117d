// The script's page fetches against a local web server: the body of a page in the program's
// character set, and a clear reason for each failure (no such page, over the size limit, no
// answer in time, not a web address).
#include <QApplication>
#include <QTcpServer>
#include <QTest>
#include <fstream>

#include "examrun/ui/page_fetch.h"
#include "support/fakes.h"
#include "support/web_server.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::TempFolder;
using quiz::testing::WebServer;

class PageFetchTest : public QObject {
  Q_OBJECT
  TempFolder site_;

 private slots:
  void fetchesThePageBodyOrSaysWhyNot() {
    std::ofstream(site_.file("seed.html"), std::ios::binary)
        << "<html><head><title>x</title></head><body><city>Z\xC3\xBCrich</city></body></html>";
    std::ofstream(site_.file("big.html"), std::ios::binary) << std::string(5000, 'x');
    WebServer server(site_.str());
    QVERIFY2(server.port() > 0, qPrintable(server.problem()));
    const auto url = [&](const char* path) { return server.url(path).toString().toStdString(); };

    const script::FetchedPage page = fetchWebPage(url("/seed.html"));
    QVERIFY2(page.html.has_value(), page.problem.c_str());
    QCOMPARE(*page.html, std::string("<body><city>Z\xFCrich</city></body>"));  // UTF-8 read into Windows-1252

    const script::FetchedPage missing = fetchWebPage(url("/missing.html"));
    QVERIFY(!missing.html);
    QVERIFY2(missing.problem.find("File not found") != std::string::npos, missing.problem.c_str());

    FetchLimits small;
    small.bytes = 1000;
    const script::FetchedPage big = fetchWebPage(url("/big.html"), small);
    QVERIFY(!big.html);
    QCOMPARE(big.problem, std::string("the page is larger than 0 KB"));

    QCOMPARE(fetchWebPage("file:///etc/passwd").problem, std::string("it is not a web address"));
    QCOMPARE(fetchWebPage("http://").problem, std::string("it is not a web address"));
  }

  // A server that takes the connection and never answers.
  void aSilentServerTimesOut() {
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    FetchLimits quick;
    quick.time = std::chrono::milliseconds(1500);
    const script::FetchedPage page =
        fetchWebPage("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/", quick);
    QVERIFY(!page.html);
    QCOMPARE(page.problem, std::string("no answer within 1 seconds"));
  }
};

QTEST_MAIN(PageFetchTest)
#include "page_fetch_test.moc"
