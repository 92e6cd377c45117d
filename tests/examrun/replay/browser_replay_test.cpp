// Sittings whose script shows web pages in the browser window, replayed against a local web
// server: the page's complete block and setformelement(, the student's fields and submission, the
// form table and onsubmitform, what the server received and the page's HTML for the script.
#include <QTest>
#include <fstream>

#include "replay_sitting.h"
#include "support/fakes.h"
#include "support/web_server.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

const char* kFormPage = R"(<html><head><title>Capital form</title></head><body>
<form method="post" action="/answer">
<input type="text" name="city" value="">
<input type="radio" name="size" value="small" checked>
<input type="radio" name="size" value="large">
<input type="checkbox" name="agree">
<input type="submit" name="go" value="Send">
</form>
<a href="/help.html">Help page</a>
</body></html>)";

}  // namespace

class BrowserReplayTest : public QObject {
  Q_OBJECT
  TempFolder site_;
  std::unique_ptr<WebServer> server_;

  // Two questions; the script shows the form page as the sitting starts, then runs AFTER_PAGE,
  // and has the blocks BLOCKS.
  void formSitting(Sitting& s, const std::string& afterPage, const std::string& blocks) {
    s.header.showScoreReport = "0";
    s.questions = {choice("W1", "A"), choice("W2", "A")};
    s.script = "onstart\ncommand.showhtml " + server_->url("/form.html").toString().toStdString() + "\n" + afterPage +
               "end onstart\n" + blocks;
  }

 private slots:
  void initTestCase() {
    std::ofstream(site_.file("form.html"), std::ios::binary) << kFormPage;
    std::ofstream(site_.file("help.html"), std::ios::binary)
        << "<html><head><title>Help</title></head><body><p>Write the capital.</p></body></html>";
    server_ = std::make_unique<WebServer>(site_.str());
    QVERIFY2(server_->port() > 0, qPrintable(server_->problem()));
  }
  void cleanupTestCase() { server_.reset(); }

  // The script shows the form and fills the city when the page is complete; the student picks
  // the second radio button of the group, ticks the box and submits. The form table holds one
  // pair for the group, onsubmitform reads it, the server gets the post once, and the script
  // reads the answer page's body afterwards.
  void aFormAnsweredInTheBrowserWindow() {
    server_->clearPosts();
    Sitting s;
    formSitting(s, "message after: $BROWSER.HTMLSOURCE\n",
                "onshowhtmldocument\n"
                "setformelement(city = Paris)\n"
                "end onshowhtmldocument\n"
                "onsubmitform\n"
                "message submitted $_form.getcount: $_form(city)/$_form(size)/$_form(agree)/$_form(go)\n"
                "end onsubmitform\n");
    const Run run = s.replay(
        "browse-wait\n"
        "form-set size large\n"
        "form-set agree True\n"
        "form-submit\n"
        "browse-wait\n"
        "select A\nnext\nselect A\nnext\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY2(holdsInOrder(run.transcript,
                          {"window\tfrmBrowser", "page\tCapital form", "form\t4", "field\tcity\tParis", "field\tsize\tlarge",
                           "field\tagree\tTrue", "field\tgo\tSend", "message\t\tsubmitted 4: Paris/large/True/Send",
                           "page\tReceived", "message\t\tafter: <body><p id=\"got\">city=Paris&amp;size=large&amp;agree=on&amp;go=Send</p>.*",
                           "question\t2\t2\tW2", "exit\t0"}),
             qPrintable(run.dump()));
    QCOMPARE(server_->posts(), QStringList{"/answer\tcity=Paris&size=large&agree=on&go=Send"});
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
  }

  // A link leaves the page after the form was read (onsubmitform runs for it too); an action the
  // page cannot do stops the replay with a message that names it.
  void linksAndActionsThatCannotBeDone() {
    const struct {
      const char* name;
      const char* actions;
      int exitCode;
      QStringList lines;
      const char* error;
    } cases[] = {
        {"link", "browse-wait\nbrowser-click-link Help page\nbrowse-wait\nselect A\nnext\nselect A\nnext\n", 0,
         {"page\tCapital form", "form\t4", "field\tcity\t", "message\t\tleft with 4", "page\tHelp", "exit\t0"}, ""},
        {"no such field", "browse-wait\nform-set colour red\n", 2, {"page\tCapital form"},
         "line 2: form-set colour red: the page's first form has no field \"colour\""},
        {"no such link", "browse-wait\nbrowser-click-link Nowhere\n", 2, {"page\tCapital form"},
         "line 2: browser-click-link Nowhere: the page has no link \"Nowhere\""},
    };
    for (const auto& c : cases) {
      Sitting s;
      formSitting(s, "", "onsubmitform\nmessage left with $_form.getcount\nend onsubmitform\n");
      const Run run = s.replay(c.actions);
      QVERIFY2(run.exitCode == c.exitCode, qPrintable(QString(c.name) + "\n" + run.dump()));
      QVERIFY2(holdsInOrder(run.transcript, c.lines), qPrintable(QString(c.name) + "\n" + run.dump()));
      QVERIFY2(run.errors.contains(c.error), qPrintable(QString(c.name) + "\n" + run.dump()));
      QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
    }
  }

  // The browser window is kept: a statement before its first showing reaches it and stays, and
  // each showing loads its own page, whose body the script then reads.
  void theKeptBrowserShowsEachPageAfresh() {
    Sitting s;
    s.header.showScoreReport = "0";
    s.questions = {choice("W1", "A")};
    const std::string site = server_->url("/").toString().toStdString();
    s.script = "onstart\n"
               "setproperty browser.cmdOK.Caption Done\n"
               "command.showhtml " + site + "help.html\n"
               "message first GETPROPERTY(browser.cmdOK.Caption) $BROWSER.HTMLSOURCE\n"
               "command.showhtml " + site + "form.html\n"
               "message second GETPROPERTY(browser.cmdOK.Caption) $BROWSER.HTMLSOURCE\n"
               "end onstart\n";
    const Run run = s.replay("select A\nnext\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY2(holdsInOrder(run.transcript, {"window\tfrmBrowser", "page\tHelp", "message\t\tfirst Done .*Write the capital.*",
                                           "window\tfrmBrowser", "page\tCapital form",
                                           "message\t\tsecond Done .*<form.*", "exit\t0"}),
             qPrintable(run.dump()));
    QCOMPARE(countOf(run.transcript, "message\t.*Err#.*"), 0);
  }

  // The script shows a web page in the question area of each question (wb1): it loads there, not
  // in a window of its own, the replay waits for it, and each arrival is in the transcript; it
  // runs no browser-window block and reads no form.
  void aWebPageInTheQuestionArea() {
    Sitting s;
    s.header.showScoreReport = "0";
    s.questions = {choice("W1", "A"), choice("W2", "A")};
    s.script = "onshowquestion\n"
               "command.showinlinehtml " + server_->url("/form.html").toString().toStdString() + "\n"
               "setproperty test.wb1.Visible True\n"
               "end onshowquestion\n"
               "onshowhtmldocument\nmessage browser window page\nend onshowhtmldocument\n"
               "onsubmitform\nmessage browser window form\nend onsubmitform\n";
    const Run run = s.replay("browse-wait\nselect A\nnext\nbrowse-wait\nselect A\nnext\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY2(holdsInOrder(run.transcript, {"question\t1\t2\tW1", "inline\tCapital form", "question\t2\t2\tW2",
                                           "inline\tCapital form", "exit\t0"}),
             qPrintable(run.dump()));
    QCOMPARE(countOf(run.transcript, "window\tfrmBrowser|page\t.*|form\t.*|message\t.*browser window.*"), 0);
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
  }
};

QTEST_GUILESS_MAIN(BrowserReplayTest)
#include "browser_replay_test.moc"
