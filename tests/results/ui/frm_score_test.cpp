// The score report window offscreen, and print jobs written as PDF files.
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <filesystem>
#include <memory>

#include "session/test_session.h"
#include "results/category_documents.h"
#include "results/question_documents.h"
#include "results/report_hooks.h"
#include "results/ui/frm_score.h"
#include "results/ui/qt_print_device.h"
#include "results/report_printer.h"
#include "support/fakes.h"
#include "support/folder_builder.h"
#include "common/ui/print_target.h"
#include "common/ui/qt_text.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

// A session host whose hooks do nothing, so a TestSession can load and be answered with no window;
// the review list is always cancelled and the script lines are always empty.
class QuietHost : public SessionHost {
 public:
  void applyAppearance() override {}
  void showWindow() override {}
  void drawQuestion() override {}
  void runViewStep() override {}
  void runBlock(const std::string&) override {}
  bool runQuestionBlock(const std::string&) override { return false; }
  // Returns the member, so the reference stays valid after the call; nothing fills it, so it stays
  // empty.
  const std::vector<std::string>& testScriptLines() override { return lines; }
  void runScriptLinesAt(size_t, const std::string&) override {}
  void showFeedback(const std::string&, bool) override {}
  ReviewChoice showMarkedQuestions(MarkedListForm, const std::vector<MarkedRow>&) override { return ReviewChoice::cancel(); }
  void showScoreReport() override {}
  // The same text on every call, whatever the clock says.
  std::string timeOfDayText() override { return "10:15 AM"; }
  void setBusy(bool) override {}
  std::vector<std::string> lines;
};

// Report hook that hands back whatever text a test puts in; tests install it with
// setReportScriptHooks, and cleanup clears it before the local hook object goes away.
class CustomTextHooks : public results::ReportScriptHooks {
 public:
  std::string text;
  std::string runShowReport() override { return text; }
};

// Each question is worth weight 5 and has three filled options carrying &, <, > and a windows-1252
// é byte, so the report and XML writers must escape and convert them.
QuestionRecord choice(int n, const std::string& category, const std::string& correct) {
  QuestionRecord q = quiz::testing::makeQuestion(std::to_string(n), category, "Question " + std::to_string(n) + " <b>&</b>");
  q.weight = "5";
  q.exhibit = "NONE";
  q.options = {"Alpha & <omega>", "Beta \xE9t\xE9", "Gamma", "", "", "", "", ""};
  // Marks option i correct when its letter is in correct: "B" gives correct[1] = "1" and the other
  // seven "0".
  for (size_t i = 0; i < 8; ++i) q.correct[i] = correct.find(static_cast<char>('A' + i)) != std::string::npos ? "1" : "0";
  q.explanation = "Because " + std::to_string(n) + ".";
  return q;
}

// A sitting of count questions in a temporary folder; the first `right` answered right, the rest
// answered with option A (wrong: B is correct for them).
struct Sitting {
  TempFolder dir;
  FakePrompts prompts;
  FakePlatform platform;
  // Declared after prompts and platform, which it is built from, because members are initialised
  // in declaration order.
  TestData data{prompts, platform};
  QuietHost host;
  // Made only once the files are written and the folders set, hence the pointer.
  std::unique_ptr<TestSession> session;

  // With count 4 and right 1: question 1 is right, 2 and 3 are wrong, 4 is unanswered; odd
  // questions go to "Sub Net" and even ones to "Réseau & <Web>", two each.
  Sitting(int count, int right, const std::string& passing) {
    TestHeader h = TestHeader::makeNew("1/1/2026");
    h.appearance.title = "Net Test";
    // The 1000 points are shared out by the question count: four questions give 250 each, forty
    // give 25.
    h.totalPoints = "1000";
    h.passingScore = passing;
    h.printAllowed = "1";
    h.correctMessage = "0";
    h.incorrectMessage = "0";
    std::vector<QuestionRecord> qs;
    for (int n = 1; n <= count; ++n) qs.push_back(choice(n, n % 2 ? "Sub Net" : "R\xE9seau & <Web>", n <= right ? "A" : "B"));
    quiz::testing::writeHeader(dir.file("Test.dat"), h);
    quiz::testing::writeQuestions(dir.file("qzqd.dat"), qs);
    data.setFolders(dir.str(), "");
    session = std::make_unique<TestSession>(data, prompts, platform, host);
    session->load();
    // Answers questions 1 to count-1 with the first option and moves on; a question whose key is
    // "A" is scored right.
    for (int n = 1; n < count; ++n) {  // the last question stays unanswered
      session->clickChoice(0, true);
      session->next();
    }
  }
};

// Page count read from the "Pages:" line of pdfinfo's output; -1 when no such line appears, as
// when the tool is missing.
int pdfPages(const QString& file) {
  QProcess p;
  p.start("pdfinfo", {file});
  p.waitForFinished(20000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// pdftotext writes to standard output ("-"); -layout keeps the page's reading order.
QString pdfText(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", file, "-"});
  p.waitForFinished(20000);
  // Runs of blanks in the layout are not the printed text's own; compare words.
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Newest print job by name order: the study-aid check expects a file other than the score sheet,
// so the second job's name must sort after the first.
QString single(const QString& folder) {
  const QStringList pdfs = QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  return pdfs.isEmpty() ? QString() : QDir(folder).filePath(pdfs.last());
}

// Parses a text wrapped in a root element; the error text, empty when well-formed.
QString xmlError(const std::string& cp1252Text) {
  // The declared encoding makes the reader take bytes such as 0xE9 as windows-1252; the root
  // element lets a document with several top-level elements parse.
  QXmlStreamReader reader(QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"windows-1252\"?><root>" +
                                                    cp1252Text + "</root>"));
  while (!reader.atEnd()) reader.readNext();
  // An empty string means well-formed; otherwise the reader's message and the line it stopped on.
  return reader.hasError() ? reader.errorString() + " at line " + QString::number(reader.lineNumber()) : QString();
}

}  // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies rows to the slot of the
// same name.
class FrmScoreTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test, so a hook pointer or print folder set by one test never reaches the
  // next.
  void cleanup() {
    results::setReportScriptHooks(nullptr);
    setPrintToFolder("");
  }

  void scoreLinesBarsAndVerdict_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("passing");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QColor>("barColour");
    // Four questions of 250 points; three answered.
    QTest::newRow("fail") << 1 << "700" << "FAIL" << QColor(255, 0, 0);
    // Three right give 750, equal to the passing score, and that counts as a pass.
    QTest::newRow("equal passes") << 3 << "750" << "PASS" << QColor(0, 200, 0);
  }
  void scoreLinesBarsAndVerdict() {
    QFETCH(int, right);
    QFETCH(QString, passing);
    QFETCH(QString, grade);
    QFETCH(QColor, barColour);
    Sitting s(4, right, passing.toStdString());
    frmScore w(s.data, *s.session, s.prompts);
    // Four questions share 1000 points, so each right answer adds 250.
    const int score = 250 * right;
    QCOMPARE(w.findChild<QLabel*>("lblTestName")->text(), QString("Net Test"));
    QCOMPARE(w.findChild<QLabel*>("lblMyScore")->text(), QString("Your Score          %1").arg(score));
    QCOMPARE(w.findChild<QLabel*>("lblPassingScore")->text(), "Passing score     " + passing);
    QCOMPARE(w.findChild<QLabel*>("lblGrade")->text(), grade);
    // Bar width is the score times 4.5, truncated, then divided by 15: 250 gives 1125 / 15 = 75,
    // 750 gives 225.
    QCOMPARE(w.findChild<QLabel*>("barMyScore")->width(), static_cast<int>(score * 4.5) / 15);
    QCOMPARE(w.findChild<QLabel*>("barPassingScore")->width(), static_cast<int>(passing.toInt() * 4.5) / 15);
    // The print buttons stay hidden until activate builds the report.
    QVERIFY(w.findChild<QPushButton*>("cmdPrScore")->isHidden());

    w.activate();
    QVERIFY(w.reportBuilt());
    QVERIFY(!w.findChild<QPushButton*>("cmdPrScore")->isHidden());
    QVERIFY(!w.findChild<QPushButton*>("cmdPrReport")->isHidden());
    QCOMPARE(w.findChild<QLabel*>("lblResultHeader")->text(), QString("Test Results :  Student"));
    QVERIFY(w.findChild<QLabel*>("lblInfo")->text().contains("Elapsed Time :  "));
    // The report as scripts read it keeps its tab columns; the window shows it as a grid.
    const QString report = qs(w.report().text);
    QVERIFY2(report.contains("Grade: \t\t" + grade), qPrintable(report));
    QVERIFY(report.contains(QString("Your Score: \t%1").arg(score)));
    QVERIFY(report.contains(QString::fromUtf8("R\u00e9seau & <Web>\t\t")));
    QVERIFY(w.findChild<QTextEdit*>("txtReport")->toPlainText().contains(grade));
    QCOMPARE(w.findChild<QComboBox*>("cmbCategories")->count(), 2);
    QCOMPARE(w.findChild<QLabel*>("barMyScore")->palette().color(QPalette::Window), barColour);
    // The global summary text must be the very report the window built.
    QCOMPARE(results::summaryReportText(), w.report().text);
    // The unanswered last question is listed among the missed ones.
    QVERIFY(report.contains("4) Question 4"));
  }

  // The window kept for the program's life is made before the sitting ends (a script's statement
  // may make it), keeps what was changed in it, and is loaded for the sitting when it opens; each
  // opening builds its report again.
  void keptWindowIsLoadedWhenItOpens() {
    Sitting s(4, 1, "700");
    // Made without a session, as when a script makes it early; the score labels keep their bare
    // captions until open.
    frmScore w(s.data, s.prompts);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.findChild<QLabel*>("lblMyScore")->text(), QString("Your Score"));  // not loaded yet
    // A caption changed before the window opens must survive every later opening.
    w.findChild<QPushButton*>("cmdExit")->setText("Leave");
    for (int opening = 1; opening <= 2; ++opening) {
      w.open(*s.session, nullptr);
      // Opening loads the score labels but leaves the report to activate, once per opening.
      QVERIFY(!w.reportBuilt());
      QCOMPARE(w.findChild<QLabel*>("lblGrade")->text(), QString("FAIL"));
      QCOMPARE(w.findChild<QLabel*>("lblMyScore")->text(), QString("Your Score          250"));
      w.activate();
      QVERIFY(w.reportBuilt());
      QVERIFY(qs(w.report().text).contains("Your Score: \t250"));
      QCOMPARE(w.findChild<QPushButton*>("cmdExit")->text(), QString("Leave"));
    }
  }

  void customTextTooLargeForTheBoxGoesToTheRichView() {
    CustomTextHooks hooks;
    // 70000 characters, more than the report box will show, so the window swaps in its placeholder
    // and puts the text in rtb1.
    hooks.text = std::string(70000, 'x');
    results::setReportScriptHooks(&hooks);
    Sitting s(3, 1, "500");
    frmScore w(s.data, *s.session, s.prompts);
    w.show();
    w.activate();
    QCOMPARE(w.findChild<QTextEdit*>("txtReport")->toPlainText(),
             QString("Test Summary is too large to display here. Use the Print functions to view."));
    auto* rtb1 = w.findChild<QPlainTextEdit*>("rtb1");
    QVERIFY(!rtb1->isHidden());
    // Grabbing paints the widget, so the check covers the text as drawn.
    rtb1->grab();  // as the window draws it
    QCOMPARE(rtb1->toPlainText().size(), 70000);
    // Script-worded text has no category rows, so the list stays empty.
    QCOMPARE(w.findChild<QComboBox*>("cmbCategories")->count(), 0);
  }

  void reportCannotBeHeldOrSelected() {
    Sitting s(3, 1, "500");
    frmScore w(s.data, *s.session, s.prompts);
    w.show();
    w.activate();
    auto* box = w.findChild<QTextEdit*>("txtReport");
    const QString text = box->toPlainText();
    QVERIFY(!text.isEmpty());
    // Pressing empties the box and parks its text in txtBackup, so it cannot be selected while the
    // button is held; release puts it back.
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(box->toPlainText().isEmpty());
    QCOMPARE(w.findChild<QPlainTextEdit*>("txtBackup")->toPlainText(), text);
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(box->toPlainText(), text);
  }

  void resizeLaysOutTheReportAndButtons() {
    Sitting s(3, 1, "500");
    frmScore w(s.data, *s.session, s.prompts);
    w.show();
    w.resize(800, 600);
    QCoreApplication::processEvents();
    auto* box = w.findChild<QTextEdit*>("txtReport");
    auto* exit = w.findChild<QPushButton*>("cmdExit");
    auto* printScore = w.findChild<QPushButton*>("cmdPrScore");
    // The title bar spans the width less 18 pixels: 782 at 800.
    QCOMPARE(w.findChild<QLabel*>("lblTitleBar")->width(), 800 - 18);
    QCOMPARE(box->width(), w.findChild<QFrame*>("Picture1")->width() - 48);
    QCOMPARE(exit->geometry().right(), box->geometry().right());
    // QRect::bottom is the last row inside, so bottom + 1 is the first row below the box; the Exit
    // button sits 8 pixels under that.
    QCOMPARE(exit->y(), box->geometry().bottom() + 1 + 8);
    // The Print Score button ends 6 pixels left of Exit.
    QCOMPARE(printScore->geometry().right() + 1, exit->x() - 6);
  }

  void reportColumnsLineUp() {
    // Category names of very different widths, and score lines whose labels differ in width.
    Sitting s(4, 1, "700");
    frmScore w(s.data, *s.session, s.prompts);
    w.resize(900, 700);
    w.show();
    w.activate();
    auto* box = w.findChild<QTextEdit*>("txtReport");
    QCoreApplication::processEvents();
    // Where each line or cell of the shown report begins.
    std::vector<std::pair<QString, int>> starts;
    // Each line of the report, and each grid cell, is a text block; the cursor rectangle at its
    // start gives its left edge.
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
      starts.emplace_back(b.text(), box->cursorRect(QTextCursor(b)).left());
    const auto xOf = [&](const QString& text) {
      for (const auto& [t, x] : starts)
        if (t == text) return x;
      return -1;
    };
    // The value column: the question count, passing score, score and verdict must all start at the
    // same x, right of the widest label.
    const int questions = xOf("4");
    QVERIFY(questions > xOf("Passing Score: "));
    QCOMPARE(xOf("700"), questions);
    QCOMPARE(xOf("250"), questions);
    QCOMPARE(xOf("FAIL"), questions);
    std::vector<int> counts;
    for (const auto& [t, x] : starts)
      if (t.contains(" of 2 correct.")) counts.push_back(x);
    QCOMPARE(counts.size(), size_t(2));
    QCOMPARE(counts[0], counts[1]);
    QVERIFY(counts[0] > xOf(QString::fromUtf8("R\u00e9seau & <Web>")) +
                            box->fontMetrics().horizontalAdvance(QString::fromUtf8("R\u00e9seau & <Web>")));
  }

  void scriptWordedReportColoursTheBarByTheVerdictShown() {
    CustomTextHooks hooks;
    hooks.text = "Well done.";
    results::setReportScriptHooks(&hooks);
    // Three right give 750 against 500: the verdict is PASS and the bar green even though the
    // shown text is the script's own.
    Sitting s(4, 3, "500");
    frmScore w(s.data, *s.session, s.prompts);
    w.activate();
    QCOMPARE(w.findChild<QLabel*>("lblGrade")->text(), QString("PASS"));
    QCOMPARE(w.findChild<QLabel*>("barMyScore")->palette().color(QPalette::Window), QColor(0, 200, 0));
    QCOMPARE(w.findChild<QTextEdit*>("txtReport")->toPlainText(), QString("Well done."));
  }

  void buttonsFitTheirCaptions() {
    Sitting s(3, 1, "500");
    frmScore w(s.data, *s.session, s.prompts);
    w.show();
    w.activate();
    QCoreApplication::processEvents();
    QFont large = w.font();
    large.setPointSize(large.pointSize() + 3);
    // Larger captions; the one-pixel resize makes the window lay out its buttons again.
    for (const char* name : {"cmdPrReport", "cmdPrScore", "cmdExit"}) w.findChild<QPushButton*>(name)->setFont(large);
    w.resize(w.width() + 1, w.height());
    QCoreApplication::processEvents();
    int left = w.width();
    // Walks right to left from Exit, each button wide enough for its caption and ending left of
    // the one before.
    for (const char* name : {"cmdExit", "cmdPrScore", "cmdPrReport"}) {
      auto* b = w.findChild<QPushButton*>(name);
      QVERIFY2(b->width() >= b->sizeHint().width(), name);
      QVERIFY2(b->geometry().right() < left, name);  // side by side, none over another
      left = b->x();
    }
    QVERIFY(left >= 0);
  }

  void printsScoreSheetAndStudyAidReportToPdf() {
    TempFolder out;
    setPrintToFolder(out.str());
    // Forty questions of 25 points, five right; Sub Net holds the 20 odd questions, of which 1, 3
    // and 5 are right: 3 × 25 = 75 points.
    Sitting s(40, 5, "700");
    frmScore w(s.data, *s.session, s.prompts);
    w.activate();
    w.printScoreSheet();
    QCOMPARE(s.prompts.shown.back().title, std::string("Print Successful"));
    QCOMPARE(s.prompts.shown.back().message,
             std::string("Your score results have been successfully sent to the default printer."));
    const QString sheet = single(QString::fromStdString(out.str()));
    QVERIFY(!sheet.isEmpty());
    QCOMPARE(pdfPages(sheet), 1);
    const QString sheetText = pdfText(sheet);
    QVERIFY2(sheetText.contains("Test Results : Student"), qPrintable(sheetText));
    QVERIFY(sheetText.contains("FAIL"));
    QVERIFY(sheetText.contains("Sub Net : 3 of 20 correct (75 points)"));

    w.printStudyAidReport();
    QCOMPARE(s.prompts.shown.back().message,
             std::string("Your study aid report has been successfully sent to the default printer."));
    const QString study = single(QString::fromStdString(out.str()));
    QVERIFY(study != sheet);
    const int pages = pdfPages(study);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // Every page starts under the repeated header.
    const QString text = pdfText(study);
    // The header repeats on each page, so its count must equal the page count.
    QCOMPARE(text.count("Study Aid Report"), pages);
    // Questions 6 to 40 are missed, the unanswered 40 among them, and are listed; question 5 was
    // answered right and is not.
    QVERIFY(text.contains("6) Question 6"));
    QVERIFY(text.contains("40) Question 40"));
    QVERIFY(!text.contains("5) Question 5 "));
  }

  void noPrinterSaysSo() {
    // Only meaningful where no default printer exists.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
    Sitting s(3, 1, "500");
    frmScore w(s.data, *s.session, s.prompts);
    w.activate();
    const size_t before = s.prompts.shown.size();
    w.printScoreSheet();
    QCOMPARE(s.prompts.shown.size(), before + 1);
    QCOMPARE(s.prompts.shown.back().message, std::string("No Printer Found."));
    QCOMPARE(s.prompts.shown.back().title, std::string("Printer Error"));
  }

  void xmlDocumentsAreWellFormed() {
    Sitting s(6, 2, "500");
    std::vector<QuestionRecord> questions;
    for (int n = 1; n <= 6; ++n) questions.push_back(s.data.readQuestionCopy(n));
    // A typed question whose key and category need escaping, never answered.
    questions[5].kind = "3";
    questions[5].options[0] = "a < b && c > d \xE9";
    questions[5].category = "x|y, <z>";
    // The report library's sitting, made from the six questions and the session's answers, and
    // read by all three XML writers below.
    results::Sitting sitting(questions, s.session->answers());
    for (const std::string& doc :
         {results::questionElementsXml(sitting, false), results::questionElementsXml(sitting, true),
          results::categoryScores(sitting, results::CategoryScoreForm::Xml)}) {
      QVERIFY(!doc.empty());
      const QString error = xmlError(doc);
      QVERIFY2(error.isEmpty(), qPrintable(error));
    }
  }
};

// Builds the Qt application object and runs every test slot of FrmScoreTest.
QTEST_MAIN(FrmScoreTest)
#include "frm_score_test.moc"
