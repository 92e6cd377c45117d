/*
 * A Qt Test suite for the exam session's secondary windows: the marked-questions list, the
 * feedback message, the explanation, help and full-size exhibit windows. Each test builds a window
 * from the shared SessionWindowContext, whose temporary folder holds the cue files, prepares it
 * with a request struct, shows it, and checks its widgets by object name or accessor. FakePlatform
 * records the sounds played and the links opened, and init empties those records before every
 * test. The show...Window helpers block in a modal loop, so tests queue a zero-delay timer first,
 * and that timer presses a button once the modal is active.
 */
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "examrun/text_window_rules.h"
#include "examrun/ui/frm_explanation.h"
#include "examrun/ui/frm_full_exhibit.h"
#include "examrun/ui/frm_help.h"
#include "examrun/ui/frm_marked_questions.h"
#include "examrun/ui/frm_test_message.h"
#include "examrun/ui/session_windows.h"
#include "support/fakes.h"
#include "textview/ui/html_label_widget.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/window_blocks.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::TempFolder;

// QTest::addColumn and QFETCH need MarkedListForm registered as a metatype to carry it in data
// rows.
Q_DECLARE_METATYPE(quiz::MarkedListForm)

namespace {

// Rows are in list order with question numbers 3, 7 and 9, so list row 1 maps to 7, row 2 to 9 and
// the first row to 3; answer texts, trailing space included, are compared exactly.
std::vector<MarkedRow> sampleRows() {
  return {{3, "Question 3", "Selected: A C "}, {7, "Question 7", "Answer: Paris"}, {9, "Question 9", "Selected: N/A"}};
}

// A window can hold several QPlainTextEdit children named "Text1", told apart by their "index"
// property: in these tests 0 is the main field and 1 the scrolling copy. Returns nullptr when no
// field has that index.
QPlainTextEdit* textField(QWidget* window, int index) {
  for (QPlainTextEdit* f : window->findChildren<QPlainTextEdit*>("Text1"))
    if (f->property("index").toInt() == index) return f;
  return nullptr;
}

// Presses the button of the modal window that is open once the event loop runs.
void pressInModal(const char* button) {
  // A zero-delay timer fires on the next pass of an event loop, which is the modal's own loop once
  // the blocking show call starts, so this must be called before that call. A failing QVERIFY here
  // returns only from the lambda; the failure is still recorded.
  QTimer::singleShot(0, [button] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal);
    auto* b = modal->findChild<QPushButton*>(button);
    QVERIFY(b);
    b->click();
  });
}

}  // namespace

// One instance serves every test function, so the fake platform, temporary folder and context
// persist across tests; only the platform's records are reset per test.
class SessionWindowsTest : public QObject {
  Q_OBJECT
 private:
  // Collects played sound paths in sounds and opened links in opened, which tests compare by count
  // and file-name ending.
  FakePlatform platform_;
  TempFolder folder_;
  // Carries the test folder and title to every window; tests that need other settings copy it
  // rather than change it.
  SessionWindowContext context_;

  // Writes four bytes so the file exists; the tests check only which cue path was played, never
  // its contents.
  void touch(const std::string& name) { std::ofstream(folder_.file(name)) << "RIFF"; }

 private slots:
  void initTestCase() {
    // Points the global dialog settings at the fake so windows play cues and open links through it
    // for the whole run.
    dialogSettings().platform = &platform_;
    // In the tests below, cli.wav is the close cue, cor.wav the correct-answer cue and wro.wav the
    // wrong-answer cue.
    for (const char* cue : {"cli.wav", "cor.wav", "wro.wav"}) touch(cue);
    context_.testFolder = folder_.str();
    context_.testTitle = "Networking Basics";
  }
  // Runs before each test function and each data row, so sound counts start from zero every time.
  void init() { platform_.sounds.clear(); platform_.opened.clear(); }

  // --- marked questions ---

  void markedListShowsTheFormsTexts_data() {
    QTest::addColumn<MarkedListForm>("form");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<QString>("instructionName");
    QTest::addColumn<QString>("instructionEnd");
    // The Cancel form shows its instruction in Label3 and the Cancel button; the EndTest form uses
    // Label2 and hides Cancel.
    QTest::newRow("review") << MarkedListForm::Cancel << true << "Label3"
                            << "Click \"Cancel\" to exit the review process.";
    QTest::newRow("end of test") << MarkedListForm::EndTest << false << "Label2"
                                 << "To end the test without reviewing, click the \"End Test\" button.";
  }
  void markedListShowsTheFormsTexts() {
    QFETCH(MarkedListForm, form);
    QFETCH(bool, cancelShown);
    QFETCH(QString, instructionName);
    QFETCH(QString, instructionEnd);
    frmMarkedQuestions window(context_, form, sampleRows());
    window.show();
    QCOMPARE(window.findChild<QLabel*>("lblTestName")->text(), QString("Networking Basics"));
    QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("You have marked the following questions for review. "));
    auto* instruction = window.findChild<QLabel*>(instructionName);
    QVERIFY(instruction->isVisible());
    QVERIFY(instruction->text().startsWith("To review a question, double-click the question, or click the question, "
                                           "then click the \"Review\" button. "));
    QVERIFY(instruction->text().endsWith(instructionEnd));
    // Picks whichever of Label2 and Label3 is not the instruction label and expects it hidden.
    QVERIFY(!window.findChild<QLabel*>(instructionName == "Label2" ? "Label3" : "Label2")->isVisible());
    QCOMPARE(window.cancelButton()->isVisible(), cancelShown);
    QCOMPARE(window.cancelButton()->text(), QString("&Cancel"));
    QVERIFY(window.endTestButton()->isVisible());
    QCOMPARE(window.endTestButton()->text(), QString("End Test"));
    QCOMPARE(window.reviewButton()->text(), QString("&Review"));
    // Cancel lies exactly over End Test.
    QCOMPARE(window.cancelButton()->geometry(), window.endTestButton()->geometry());

    QTreeWidget* list = window.list();
    QCOMPARE(list->objectName(), QString("ListView1"));
    QCOMPARE(list->headerItem()->text(0), QString("Question"));
    QCOMPARE(list->headerItem()->text(1), QString("Your answer"));
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("Question 3"));
    QCOMPARE(list->topLevelItem(0)->text(1), QString("Selected: A C "));
    QCOMPARE(list->topLevelItem(1)->text(1), QString("Answer: Paris"));
    QCOMPARE(list->topLevelItem(2)->text(1), QString("Selected: N/A"));
  }

  void markedListLayoutFollowsTheWindowSize() {
    frmMarkedQuestions window(context_, MarkedListForm::Cancel, sampleRows());
    window.show();
    window.resize(600, 500);
    QTreeWidget* list = window.list();
    // The list takes the window height less 187 pixels: at 600x500 it is 313 pixels tall.
    QCOMPARE(list->height(), 500 - 187);
    // The answer column fills what the question column leaves of the list width, less 20 pixels.
    QCOMPARE(list->columnWidth(1), list->width() - 20 - list->columnWidth(0));
    QVERIFY(window.reviewButton()->geometry().top() > list->geometry().bottom());
    // QRect::right() is left + width - 1, so this leaves a six-pixel gap between Cancel and
    // Review.
    QCOMPARE(window.cancelButton()->geometry().right(), window.reviewButton()->geometry().left() - 7);
  }

  void markedListChoices() {
    {
      frmMarkedQuestions window(context_, MarkedListForm::Cancel, sampleRows());
      window.show();
      // Selecting row 1 and pressing Review yields question 7 and hides the window.
      window.list()->setCurrentItem(window.list()->topLevelItem(1));
      window.reviewButton()->click();
      QCOMPARE(window.choice().kind, ReviewChoice::Kind::Question);
      QCOMPARE(window.choice().question, 7);
      QVERIFY(!window.isVisible());
    }
    {
      frmMarkedQuestions window(context_, MarkedListForm::Cancel, sampleRows());
      window.show();
      QTreeWidget* list = window.list();
      const QRect row = list->visualItemRect(list->topLevelItem(2));
      // A double-click as the platform delivers it: the first click, then the double-click.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
      // The double-click on row 2 alone must produce the Question choice for question 9.
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
      QCOMPARE(window.choice().kind, ReviewChoice::Kind::Question);
      QCOMPARE(window.choice().question, 9);
    }
    {
      frmMarkedQuestions window(context_, MarkedListForm::Cancel, sampleRows());
      window.show();
      window.cancelButton()->click();
      QCOMPARE(window.choice().kind, ReviewChoice::Kind::Cancel);
      QVERIFY(!window.isVisible());
    }
    {
      frmMarkedQuestions window(context_, MarkedListForm::EndTest, sampleRows());
      window.show();
      window.endTestButton()->click();
      QCOMPARE(window.choice().kind, ReviewChoice::Kind::EndTest);
      QVERIFY(!window.isVisible());
    }
  }

  void markedListReviewWithoutAClickTakesTheFirstRow() {
    // Queued before the blocking call; nothing is selected, so Review takes the first row,
    // question 3.
    pressInModal("Command1");
    const ReviewChoice c = showMarkedQuestionsWindow(nullptr, context_, MarkedListForm::EndTest, sampleRows());
    QCOMPARE(c.kind, ReviewChoice::Kind::Question);
    QCOMPARE(c.question, 3);
  }

  // --- feedback ---

  void feedbackByOutcome_data() {
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cue");
    // The title column is independent of the outcome: the third row keeps the correct cue under a
    // different title.
    QTest::newRow("correct with score") << true << true << "Correct" << "cor.wav";
    QTest::newRow("incorrect without score") << false << false << "Incorrect" << "wro.wav";
    QTest::newRow("renamed title") << true << false << "Well done" << "cor.wav";
  }
  void feedbackByOutcome() {
    QFETCH(bool, correct);
    QFETCH(bool, panel);
    QFETCH(QString, title);
    QFETCH(QString, cue);
    FeedbackWindowRequest r;
    r.text = "The router forwards packets.";
    r.correct = correct;
    r.title = title.toStdString();
    r.scoreCaption = "Score: 500/1000";
    // At 15 twips per pixel, 665 twips give a fill 44 pixels wide after integer division.
    r.scoreBarWidthTwips = 665;
    r.showScorePanel = panel;
    frmTestMessage window;
    window.prepare(context_, r);
    window.show();
    QCOMPARE(window.title(), title);
    // Preparing and showing plays exactly one cue, chosen by the correct flag.
    QCOMPARE(platform_.sounds.size(), size_t(1));
    QVERIFY(QString::fromStdString(platform_.sounds[0]).endsWith(cue));
    QCOMPARE(window.scorePanel()->isVisible(), panel);
    QCOMPARE(window.scoreCaption()->text(), QString("Score: 500/1000"));
    QCOMPARE(window.scoreBarFill()->width(), 665 / 15);
    QCOMPARE(textField(&window, 0)->toPlainText(), QString("The router forwards packets."));
    QVERIFY(!window.cancelButton()->isVisible());
    QCOMPARE(window.okButton()->text(), QString("&OK"));
    window.okButton()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(platform_.sounds.size(), size_t(1));  // OK closes without a cue
  }

  void feedbackCancelPlaysTheCloseCue() {
    frmTestMessage window;
    FeedbackWindowRequest r;
    r.title = "Correct";
    window.prepare(context_, r);
    window.show();
    // Cancel is hidden by default, so it is shown here only to reach its click handler.
    window.cancelButton()->show();
    window.cancelButton()->click();
    QVERIFY(!window.isVisible());
    // The first sound is the outcome cue from prepare; the second, cli.wav, comes from Cancel.
    QCOMPARE(platform_.sounds.size(), size_t(2));
    QVERIFY(QString::fromStdString(platform_.sounds[1]).endsWith("cli.wav"));
  }

  void suppressedFeedbackPlaysItsCueButIsNeverSeen() {
    FeedbackWindowRequest r;
    r.text = "hidden";
    r.correct = false;
    r.title = "Incorrect";
    r.suppressed = true;
    showFeedbackWindow(nullptr, context_, r);  // returns without waiting for anyone
    // A suppressed window still plays its outcome cue even though it never appears.
    QCOMPARE(platform_.sounds.size(), size_t(1));
    QVERIFY(QString::fromStdString(platform_.sounds[0]).endsWith("wro.wav"));
  }

  void feedbackWindowWaitsForOk() {
    FeedbackWindowRequest r;
    r.text = "Yes.";
    r.title = "Correct";
    // The count of one afterwards shows that pressing OK added no cue to the outcome cue.
    pressInModal("cmdOK");
    showFeedbackWindow(nullptr, context_, r);
    QCOMPARE(platform_.sounds.size(), size_t(1));
  }

  void feedbackWithALinkShowsHtml() {
    FeedbackWindowRequest r;
    r.text = "See http://example.org/faq for more";
    r.title = "Incorrect";
    frmTestMessage window;
    window.prepare(context_, r);
    window.show();
    QWidget* html = window.findChild<QWidget*>("HTMLLabel1");
    QVERIFY(html && html->isVisible());
    // The HTML must match text_window_rules' conversion of the same plain text exactly.
    QCOMPARE(window.textFields()->htmlText(), htmlFromPlainText(r.text));
  }

  // --- explanation ---

  void explanationWithLinksSwitchesToHtmlAndOpensLinks() {
    ExplanationWindowRequest r;
    // In the expected HTML the link becomes an anchor whose text is the link, and the CRLF becomes
    // a <br>.
    r.text = "Read http://example.org/a\r\nIt's short.";
    frmExplanation window;
    window.prepare(context_, r);
    window.show();
    auto* html = window.findChild<HTMLLabel*>("HTMLLabel1");
    QVERIFY(html && html->isVisible());
    QCOMPARE(window.textFields()->htmlText(),
             std::string("<html><body>Read <a href=\"http://example.org/a\">http://example.org/a</a><br>It\"s "
                         "short.</body></html>"));
    // The HTML label sits exactly over text field 0 and takes that field's font family and
    // background colour.
    QCOMPARE(html->geometry(), textField(&window, 0)->geometry());
    QCOMPARE(html->documentHTML().isEmpty(), false);
    QCOMPARE(html->enableScroll(), true);
    QCOMPARE(html->defaultFontName(), textField(&window, 0)->font().family());
    QCOMPARE(html->backColor(), textField(&window, 0)->palette().color(QPalette::Base));
    QVERIFY(html->enableAnchors());
    // Emitting the signal directly drives the link handler, which must pass the link to the
    // platform's opener.
    emit html->HyperlinkClick("http://example.org/a");
    QCOMPARE(platform_.opened, std::vector<std::string>{"http://example.org/a"});
  }

  void plainExplanationStaysInTheTextField() {
    ExplanationWindowRequest r;
    // A file URL alone leaves the window in plain text: the HTML label and the scrolling copy stay
    // hidden.
    r.text = "A file:///c:/notes.txt alone does not switch.";
    frmExplanation window;
    window.prepare(context_, r);
    window.show();
    QWidget* html = window.findChild<QWidget*>("HTMLLabel1");
    QVERIFY(html && !html->isVisible());
    QVERIFY(textField(&window, 0)->isVisible());
    QVERIFY(!textField(&window, 1)->isVisible());
  }

  void tooLongTextShowsTheScrollingCopy() {
    std::string text;
    // Sixty CRLF-terminated lines overflow the default height, so the scrolling copy appears over
    // field 0 with CRLF shown as newlines.
    for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + " of the explanation.\r\n";
    ExplanationWindowRequest r;
    r.text = text;
    frmExplanation window;
    window.prepare(context_, r);
    window.show();
    QPlainTextEdit* copy = textField(&window, 1);
    QVERIFY(copy->isVisible());
    QCOMPARE(copy->geometry(), textField(&window, 0)->geometry());
    QCOMPARE(copy->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(copy->toPlainText().startsWith("Line 1 of the explanation.\nLine 2"));
    // A much taller window makes room for every line again.
    window.resize(window.width(), 1400);
    QVERIFY(!copy->isVisible());
  }

  void explanationTitles() {
    // With a default title set: an empty title gives "Explanation", "Document" gives the default
    // title, and any other title is kept with a 500 ms title timer running.
    dialogSettings().defaultTitle = [] { return std::string("Practice Exam"); };
    {
      frmExplanation window;
      window.prepare(context_, ExplanationWindowRequest{"x", ""});
      window.show();
      QCOMPARE(window.title(), QString("Explanation"));
    }
    {
      frmExplanation window;
      window.prepare(context_, ExplanationWindowRequest{"x", "Document"});
      window.show();
      QCOMPARE(window.title(), QString("Practice Exam"));
    }
    {
      frmExplanation window;
      window.prepare(context_, ExplanationWindowRequest{"x", "Why B is right"});
      window.show();
      QCOMPARE(window.title(), QString("Why B is right"));
      QCOMPARE(window.titleTimer()->interval(), 500);
      QVERIFY(window.titleTimer()->isActive());
    }
    // The settings are global; clearing the callback keeps it from reaching later tests.
    dialogSettings().defaultTitle = nullptr;
    {
      // No default title: the title timer puts the test title in.
      frmExplanation window;
      // Without a default title the window starts untitled and the timer fills in the test title
      // within two seconds.
      window.prepare(context_, ExplanationWindowRequest{"x", "document"});
      window.show();
      QCOMPARE(window.title(), QString());
      QTRY_COMPARE_WITH_TIMEOUT(window.title(), QString("Networking Basics"), 2000);
    }
  }

  void closeMarkPlaysTheCueAndHighlights() {
    frmExplanation window;
    window.prepare(context_, ExplanationWindowRequest{"x", ""});
    window.show();
    // The close mark is an "x" label with a " Close " tooltip, hidden until something shows it.
    CloseMark* mark = window.closeMark();
    QVERIFY(!mark->label()->isVisible());  // until the appearance shows it
    QCOMPARE(mark->label()->text(), QString("x"));
    QCOMPARE(mark->label()->toolTip(), QString(" Close "));
    mark->label()->show();
    QVERIFY(mark->frame()->isVisible());
    // Enter and leave events switch the hovered flag and the label's style sheet between yellow
    // and white.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(mark->label(), &enter);
    QVERIFY(mark->hovered());
    QVERIFY(mark->label()->styleSheet().contains("rgb(255,255,0)"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mark->label(), &leave);
    QVERIFY(!mark->hovered());
    QVERIFY(mark->label()->styleSheet().contains("rgb(255,255,255)"));
    // A click closes the window and plays cli.wav, the only sound of this test.
    QTest::mouseClick(mark->label(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(platform_.sounds.size(), size_t(1));
    QVERIFY(QString::fromStdString(platform_.sounds[0]).endsWith("cli.wav"));
  }

  void clickIntoTheTextMovesTheFocusToOk() {
    frmExplanation window;
    window.prepare(context_, ExplanationWindowRequest{"Some text", ""});
    window.show();
    // Waiting for activation makes the later focus check meaningful.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(textField(&window, 0)->viewport(), Qt::LeftButton);
    QVERIFY(window.okButton()->hasFocus());
  }

  // --- help ---

  void helpShowsItsTitleAndNeverHtml() {
    frmHelp window;
    // Help text is never converted: even with a link there is no HTMLLabel1 child, and CRLF shows
    // as a newline.
    window.prepare(context_, HelpWindowRequest{"Answer every question.\r\nSee http://example.org", "Instructions"});
    window.show();
    QCOMPARE(window.objectName(), QString("frmHelp"));
    QCOMPARE(window.title(), QString("Instructions"));
    QWidget* html = window.findChild<QWidget*>("HTMLLabel1");
    QVERIFY(!html);
    QCOMPARE(textField(&window, 0)->toPlainText(), QString("Answer every question.\nSee http://example.org"));
    window.okButton()->click();
    QVERIFY(!window.isVisible());
    // Neither showing nor OK plays a cue in the help window.
    QVERIFY(platform_.sounds.empty());
  }

  void threeDStyleShowsTheEdges() {
    // A copy, so the 3D flag and background do not leak into the shared context.
    SessionWindowContext c = context_;
    c.threeD = true;
    c.mainBackColor = QColor(212, 208, 200);
    frmHelp window;
    window.prepare(c, HelpWindowRequest{"x", "Instructions"});
    window.show();
    for (QLabel* edge : window.findChildren<QLabel*>("lbl3D")) QVERIFY(edge->isVisible());
  }

  // --- exhibit ---

  void exhibitWindowTakesThePicturesSize() {
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(QString::fromStdString(folder_.file("Diagram1.png"))));
    frmFullExhibit window;
    QVERIFY(window.loadPicture(folder_.file("Diagram1.png"), "Diagram1.png"));
    // The pending caption is applied to the close button by the time the window shows.
    window.setPendingCloseCaption("Back to the question");
    window.show();
    // The window is the picture plus kFrame on the left, right and bottom and kStrip above: a
    // 200x120 picture sits at (kFrame, kStrip).
    QCOMPARE(window.size(), QSize(200 + 2 * frmFullExhibit::kFrame, frmFullExhibit::kStrip + 120 + frmFullExhibit::kFrame));
    QCOMPARE(window.picture()->geometry(), QRect(frmFullExhibit::kFrame, frmFullExhibit::kStrip, 200, 120));
    QCOMPARE(window.closeButton()->text(), QString("Back to the question"));
    window.closeButton()->click();
    QVERIFY(!window.isVisible());
  }

  void exhibitResizeBlockCanKeepTheLayout() {
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(QString::fromStdString(folder_.file("Diagram2.png"))));
    testing::RecordingWindowBlocks blocks;
    // The recording blocks log each run's name; suppressLayout makes the resize handler keep the
    // picture's geometry while still logging "Exhibit resize".
    setWindowBlocks(&blocks, blocks.suppressed());
    frmFullExhibit window;
    QVERIFY(window.loadPicture(folder_.file("Diagram2.png"), "Diagram2.png"));
    window.show();
    const QRect laidOut = window.picture()->geometry();
    blocks.suppressLayout = true;
    window.resize(window.width() + 60, window.height() + 30);
    QCOMPARE(window.picture()->geometry(), laidOut);
    QCOMPARE(QString::fromStdString(blocks.runs.back()), QString("Exhibit resize"));
    blocks.suppressLayout = false;
    window.resize(window.width() + 60, window.height());
    // Once layout resumes, the picture is wider by the full 120 pixels added over both resizes.
    QCOMPARE(window.picture()->width(), laidOut.width() + 120);
    // Clears the global blocks so later windows lay out normally.
    setWindowBlocks(nullptr);
  }

  void missingExhibitSaysSo() {
    frmFullExhibit window;
    // loadPicture returns false for a missing file, the picture label names the file and the close
    // button keeps "Close".
    QVERIFY(!window.loadPicture(folder_.file("nothere.gif"), "nothere.gif"));
    QVERIFY(window.picture()->text().contains("nothere.gif"));
    QCOMPARE(window.closeButton()->text(), QString("Close"));
  }

  void exhibitFoundWithoutRegardToCase() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QVERIFY(image.save(QString::fromStdString(folder_.file("Chart.png"))));
    // The modal loop runs this check: a 64-pixel-wide pixmap shows that "CHART.PNG" found
    // "Chart.png".
    QTimer::singleShot(0, [] {
      auto* window = qobject_cast<frmFullExhibit*>(QApplication::activeModalWidget());
      QVERIFY(window);
      QVERIFY(window->picture()->pixmap().width() == 64);
      window->closeButton()->click();
    });
    showExhibitWindow(nullptr, context_, ExhibitWindowRequest{"CHART.PNG", ""});
  }
};

// QTEST_MAIN creates the application, and the moc include is needed because the Q_OBJECT class
// lives in this .cpp file.
QTEST_MAIN(SessionWindowsTest)
#include "session_windows_test.moc"
