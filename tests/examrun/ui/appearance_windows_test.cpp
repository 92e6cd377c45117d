// The script's initialize keys and .move statements applied to real windows, offscreen.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

#include "session/test_session.h"
#include "examrun/ui/appearance_qt.h"
#include "examrun/ui/frm_explanation.h"
#include "examrun/ui/frm_help.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/frm_marked_questions.h"
#include "examrun/ui/frm_test_message.h"
#include "examrun/ui/session_windows.h"
#include "results/ui/frm_score.h"
#include "script/appearance_keys.h"
#include "support/fakes.h"
#include "support/folder_builder.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/prompt_dialogs.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

// What the script engine's substitution does to the one variable these scripts use.
std::string substitute(std::string_view text) {
  // Rescans from the start after each replacement; "Kim" holds no "%S1%", so the loop ends once
  // every one is replaced.
  std::string s(text);
  for (size_t at = s.find("%S1%"); at != std::string::npos; at = s.find("%S1%")) s.replace(at, 4, "Kim");
  return s;
}

// Installs the keys of an initialize block as the program's appearance hook, as the script bridge
// does with the test's script.
class KeysInstalled {
 public:
  // The hook and the title lambda capture this, so the object must outlive every window styled
  // while it is installed; each test declares it before its windows, which are then destroyed
  // first.
  explicit KeysInstalled(const std::vector<std::string>& script) : lines_(script::initializeKeyLines(script)) {
    setAppearanceHook([this](QWidget* w, const std::string& prefix) {
      applyAppearanceSettings(w, prefix, script::appearanceSettings(lines_, prefix, substitute));
    });
    dialogSettings().defaultTitle = [this] { return script::defaultDialogTitle(lines_, substitute); };
  }
  // Clears both the hook and the default title, so the next test starts with no keys from this
  // one.
  ~KeysInstalled() {
    setAppearanceHook(nullptr);
    dialogSettings().defaultTitle = nullptr;
  }

 private:
  // Only the initialize block's key lines, read again on each hook call and each default-title
  // request.
  std::vector<std::string> lines_;
};

// Wraps the keys in an empty onstart block followed by an initialize block, keeping their order,
// which matters where a later key overrides an earlier one.
std::vector<std::string> block(std::initializer_list<std::string> keys) {
  std::vector<std::string> script{"onstart", "end onstart", "initialize"};
  script.insert(script.end(), keys);
  script.push_back("end initialize");
  return script;
}

// Polishing first makes the palette read here the one the widget shows.
QColor textColour(QWidget* w) {
  w->ensurePolished();
  return w->palette().color(QPalette::WindowText);
}

// The colour the widget paints at a point (its own background where nothing else is drawn).
QColor paintedAt(QWidget* w, QPoint at = {1, 1}) { return w->grab().toImage().pixelColor(at); }

// The windows hold several fields named Text1, told apart by their "index" property; nullptr when
// no field has that index.
QPlainTextEdit* textField(QWidget* window, int index) {
  for (QPlainTextEdit* f : window->findChildren<QPlainTextEdit*>("Text1"))
    if (f->property("index").toInt() == index) return f;
  return nullptr;
}

// A session host that does nothing, so a TestSession can load and back the score window without
// windows, scripts or a review list; the marked list always answers cancel and the clock always
// reads "10:15".
class QuietHost : public SessionHost {
 public:
  void applyAppearance() override {}
  void showWindow() override {}
  void drawQuestion() override {}
  void runViewStep() override {}
  void runBlock(const std::string&) override {}
  bool runQuestionBlock(const std::string&) override { return false; }
  const std::vector<std::string>& testScriptLines() override { return lines_; }
  void runScriptLinesAt(size_t, const std::string&) override {}
  void showFeedback(const std::string&, bool) override {}
  ReviewChoice showMarkedQuestions(MarkedListForm, const std::vector<MarkedRow>&) override { return ReviewChoice::cancel(); }
  void showScoreReport() override {}
  std::string timeOfDayText() override { return "10:15"; }
  void setBusy(bool) override {}

 private:
  std::vector<std::string> lines_;
};

// A test folder of three questions.
struct Folder {
  TempFolder dir;
  FakePrompts prompts;
  FakePlatform platform;
  // Declared after prompts and platform, so both already exist when TestData is built with
  // references to them.
  TestData data{prompts, platform};

  // The title bar colour and the background set here are the border colours the merge rows of
  // mainWindowBorderKeys expect; the test is written as Test.dat with three questions in qzqd.dat.
  Folder() {
    TestHeader h = TestHeader::makeNew("1/1/2026");
    h.appearance.title = "Net Test";
    h.appearance.titleBarColour = {0, 0, 100};
    h.appearance.titleTextColour = {255, 255, 255};
    h.appearance.mainBackground = {240, 240, 240};
    h.appearance.background = {90, 60, 30};
    h.totalPoints = "1000";
    h.passingScore = "700";
    h.printAllowed = "1";
    h.showScoreReport = "1";
    std::vector<QuestionRecord> questions;
    for (int n = 1; n <= 3; ++n) questions.push_back(quiz::testing::makeQuestion(std::to_string(n), "Basics"));
    quiz::testing::writeHeader(dir.file("Test.dat"), h);
    quiz::testing::writeQuestions(dir.file("qzqd.dat"), questions);
    data.setFolders(dir.str(), "");
  }
};

}  // namespace

class AppearanceWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test: settings are reset first and then pointed at this test's placements,
  // since the reset would otherwise drop the pointer.
  void init() {
    dialogSettings() = DialogSettings{};
    placements_ = WindowPlacements{};
    dialogSettings().placements = &placements_;
  }

  void mainWindowTakesItsKeys() {
    KeysInstalled keys(block({
        "test.titlebar.caption Practice for %S1%",
        "app.titlebar.textcolor 255,255,000",
        "test.titlebar.backcolor 000,128,000",
        "test.titlebar.font Courier New",
        "test.titlebar.textsize 18",
        "test.printbutton off",
        "test.textsizebutton off",
        "test.questioncounter off",
        "test.showobjective on",
        "test.resizable on",
        "test.reviewbuttoncaption Look again",
        "test.showanswersbuttoncaption Answers",
        "test.explanationbuttoncaption Why?",
        "app.confirmexit off",
        "test.questiontextsize 12",
        "app.interface 3d",
        "test.bordercolor 010,020,030",  // later than the 3-D look: this colour wins
        "app.textcolor 255,000,000",     // the question area keeps the header's colours
    }));
    // The folder and window are made after the keys are installed, so the hook already holds them
    // when start() styles the window.
    Folder f;
    frmMain w(f.data, f.prompts, f.platform);
    w.start();

    auto* title = w.findChild<QLabel*>("lblTestName");
    QCOMPARE(title->text(), QString("Practice for Kim"));
    QCOMPARE(title->font().family(), QString("Courier New"));
    QCOMPARE(title->font().pointSize(), 18);
    // app.titlebar.textcolor colours all four title-bar labels yellow.
    for (const char* name : {"lblTestName", "lblElapsed", "lblElapsedData", "lblScore"})
      QCOMPARE(textColour(w.findChild<QWidget*>(name)), QColor(255, 255, 0));
    // test.titlebar.backcolor paints both the title bar and the panel behind the score.
    QCOMPARE(paintedAt(w.findChild<QWidget*>("lblTitleBar")), QColor(0, 128, 0));
    QCOMPARE(paintedAt(w.findChild<QWidget*>("picScoreBack")), QColor(0, 128, 0));
    QWidget* fill = w.findChild<QWidget*>("ScoreBarData");
    // With no score the fill has no width, so it is widened to 10 pixels to sample it; it takes
    // the title-bar text colour.
    fill->resize(10, fill->height());  // no score yet: the fill is empty
    QCOMPARE(paintedAt(fill), QColor(255, 255, 0));

    // Each key set to off hides its control; the text size switch hides both the bar and its
    // label.
    for (const char* hidden : {"cmdPrint", "scrTextSize", "lblTextSize", "lblQCounter"})
      QVERIFY2(w.findChild<QWidget*>(hidden)->isHidden(), hidden);
    for (const char* shown : {"lblObjective", "lblSizeHandle"}) QVERIFY2(!w.findChild<QWidget*>(shown)->isHidden(), shown);
    for (QWidget* edge : w.findChildren<QWidget*>("lbl3D")) QVERIFY(!edge->isHidden());
    QCOMPARE(w.button("cmdReview")->text(), QString("Look again"));
    QCOMPARE(w.button("cmdShowAnswers")->text(), QString("Answers"));
    QCOMPARE(w.button("cmdExplanation")->text(), QString("Why?"));
    // app.confirmexit off reaches the session, not only the window.
    QVERIFY(!w.session().confirmExit());
    auto* size = w.findChild<QScrollBar*>("scrTextSize");
    // The text size key sets the bar's value; its range here stays 6 to 16.
    QCOMPARE(size->value(), 12);
    QCOMPARE(size->minimum(), 6);
    QCOMPARE(size->maximum(), 16);
    // test.bordercolor is listed after app.interface 3d, and the window's border takes its colour.
    QCOMPARE(w.palette().color(w.backgroundRole()), QColor(10, 20, 30));
    const HeaderColour& question = f.data.header().appearance.questionTextColour;
    // app.textcolor red does not reach the question prompt, which keeps the header's question text
    // colour.
    QCOMPARE(textColour(w.findChild<QWidget*>("lblQuestionPrompt")), QColor(question.red, question.green, question.blue));
    w.hide();
  }

  // The header's colours as the student sees them and a script reads them, while the controls on
  // the coloured panels keep the toolkit's own colours.
  void mainWindowShowsTheHeaderColours() {
    // No keys installed: only the header's colours apply.
    Folder f;
    frmMain w(f.data, f.prompts, f.platform);
    w.start();
    const AppearanceBlock& a = f.data.header().appearance;
    const auto colour = [](const HeaderColour& c) { return QColor(c.red, c.green, c.blue); };
    const auto readColour = [](QWidget* x) { return x->palette().color(x->backgroundRole()); };
    for (const char* panel : {"picMainBack", "picQScroll"}) {
      QWidget* x = w.findChild<QWidget*>(panel);
      // Both the painted pixel and the palette a script would read agree on the header's main
      // background.
      QCOMPARE(paintedAt(x), colour(a.mainBackground));
      QCOMPARE(readColour(x), colour(a.mainBackground));
    }
    QCOMPARE(readColour(w.findChild<QWidget*>("picScoreBack")), colour(a.titleBarColour));
    // The window itself stays white when no border key is set.
    QCOMPARE(readColour(&w), QColor(Qt::white));
    QCOMPARE(textColour(w.findChild<QWidget*>("lblQCounter")), colour(a.questionTextColour));
    QCOMPARE(readColour(w.findChild<QWidget*>("lblQCounter")), colour(a.mainBackground));
    // Buttons, the answer field and check boxes keep the application palette for Window, Base and
    // Button roles.
    for (const char* control : {"cmdNext", "txtAnswer", "chkAnswer"}) {
      QWidget* x = w.findChild<QWidget*>(control);
      for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        QCOMPARE(x->palette().color(role), QApplication::palette(x).color(role));
    }
    w.hide();
  }

  void mainWindowBorderKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<int>("sizeMaximum");
    // Merging the title bar takes the header's title bar colour (0, 0, 100) and a size of 20 with
    // a maximum of 22; merging the background takes (90, 60, 30) from the header.
    QTest::newRow("merge title bar") << "test.border mergetitlebar" << 20 << QColor(0, 0, 100) << 22;
    QTest::newRow("merge background") << "test.border mergebackground" << 3 << QColor(90, 60, 30) << 16;
    // The 3-D look uses the toolkit's button colour as the border.
    QTest::newRow("3-D") << "test.interface 3d" << 10 << QApplication::palette().color(QPalette::Button) << 16;
  }

  void mainWindowBorderKeys() {
    QFETCH(QString, key);
    QFETCH(int, textSize);
    QFETCH(QColor, border);
    QFETCH(int, sizeMaximum);
    KeysInstalled keys(block({key.toStdString(), "test.questiontextsize " + std::to_string(textSize)}));
    Folder f;
    frmMain w(f.data, f.prompts, f.platform);
    w.start();
    QCOMPARE(w.palette().color(w.backgroundRole()), border);
    // The border is the window's own: the controls keep the toolkit's colours.
    QCOMPARE(w.button("cmdNext")->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    auto* size = w.findChild<QScrollBar*>("scrTextSize");
    // A size under 6, such as 3, shows as 6.
    QCOMPARE(size->value(), std::max(6, textSize));
    QCOMPARE(size->maximum(), sizeMaximum);
    // None of these keys turns exit confirmation off.
    QVERIFY(w.session().confirmExit());
    w.hide();
  }

  void mainWindowTakesItsSlotAndTheMoveStatement() {
    Folder f;
    // At 15 twips a pixel, left 150 and top 300 place the window at (10, 20), and 9000 × 7500
    // twips become 600 × 500 pixels.
    placements_.slot(1) = {300, 150, 9000, 7500};  // top, left, width, height in twips
    frmMain w(f.data, f.prompts, f.platform);
    w.start();
    QCOMPARE(w.geometry(), QRect(10, 20, 600, 500));
    const auto move = script::readMoveStatement("test.move 40, 50, 0, 300", substitute);
    QVERIFY(move);
    w.moveByScript(move->placement);
    // The width of 0 in the statement leaves the width at 600; position and height take the new
    // values.
    QCOMPARE(w.geometry(), QRect(40, 50, 600, 300));
    w.hide();
  }

  void promptDialogTakesTheMessageBoxKeys() {
    // selectq.textcolor belongs to another window, and the message text here takes app.textcolor
    // red.
    KeysInstalled keys(block({"app.textcolor 255,0,0", "msgbox.backcolor 255,255,200", "msgbox.font Courier New",
                              "msgbox.textsize 14", "msgbox.titlebar.backcolor 128,000,000",
                              "msgbox.titlebar.textcolor 000,255,000", "msgbox.titlebar.caption Quiz of %S1%",
                              "selectq.textcolor 000,000,255"}));
    frmaMsgBox box;
    box.setTitle("Saved");
    box.setMessage("All done.");
    box.show();
    auto* message = box.findChild<QPlainTextEdit*>("lblMessage");
    QCOMPARE(textColour(message), QColor(255, 0, 0));
    QCOMPARE(message->font().family(), QString("Courier New"));
    QCOMPARE(message->font().pointSize(), 14);
    QCOMPARE(paintedAt(box.findChild<QWidget*>("lblBG")), QColor(255, 255, 200));
    QCOMPARE(paintedAt(box.findChild<QWidget*>("lblTitleBar")), QColor(128, 0, 0));
    QCOMPARE(textColour(box.findChild<QWidget*>("lblTitle")), QColor(0, 255, 0));
    // The caption is the default title: a title of its own stays.
    QCOMPARE(box.title(), QString("Saved"));
    box.accept();

    frmaMsgBox untitled;
    untitled.show();
    QCOMPARE(untitled.title(), QString("Quiz of Kim"));
    untitled.accept();
  }

  void feedbackWindowTakesItsOutcomesKeys_data() {
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QColor>("text");
    QTest::newRow("correct") << true << QColor(255, 0, 0);
    QTest::newRow("incorrect") << false << QColor(0, 128, 0);
  }

  void feedbackWindowTakesItsOutcomesKeys() {
    QFETCH(bool, correct);
    QFETCH(QColor, text);
    KeysInstalled keys(block({"correct.textcolor 255,000,000", "incorrect.textcolor 000,128,000",
                              "app.backcolor 255,255,200", "correct.titlebar.caption Well done"}));
    frmTestMessage window;
    FeedbackWindowRequest request;
    request.text = "Right.";
    request.correct = correct;
    request.title = correct ? "Correct" : "Incorrect";
    request.scoreCaption = "Score: 500";
    request.scoreBarWidthTwips = 1330;
    request.showScorePanel = true;
    // The text field, score caption and bar fill take the outcome's text colour, red when correct
    // and green otherwise, while app.backcolor paints the panel and the field.
    window.prepare(SessionWindowContext{}, request);
    window.show();
    QCOMPARE(textColour(textField(&window, 0)), text);
    QCOMPARE(textColour(window.scoreCaption()), text);
    QCOMPARE(paintedAt(window.scoreBarFill()), text);
    // Sampled near the panel's right edge, away from the bar fill at the left, where the
    // background shows.
    QCOMPARE(paintedAt(window.scorePanel(), {window.scorePanel()->width() - 2, 1}), QColor(255, 255, 200));
    QCOMPARE(paintedAt(textField(&window, 0)), QColor(255, 255, 200));
    // The window's title follows the keys.
    QCOMPARE(window.title(), QString(correct ? "Correct" : "Incorrect"));
    window.accept();
  }

  // One window shows both outcomes: each showing has its own outcome's looks and nothing of the
  // other's (a key only the correct outcome has is gone in the incorrect feedback).
  void feedbackWindowSwitchesBetweenTheOutcomesLooks() {
    KeysInstalled keys(block({"correct.textcolor 255,000,000", "correct.backcolor 200,255,200",
                              "incorrect.textcolor 000,000,255"}));
    frmTestMessage window;
    // The background of a window shown without any outcome, the expected look of an outcome with
    // no backcolor key.
    const QColor plainBack = [] {
      frmTestMessage fresh;
      fresh.show();
      const QColor c = paintedAt(textField(&fresh, 0));
      fresh.accept();
      return c;
    }();
    struct Showing {
      bool correct;
      QColor text, back;
    };
    // The third showing repeats the first, so the correct look must return after the incorrect one
    // cleared it.
    const Showing showings[] = {{true, QColor(255, 0, 0), QColor(200, 255, 200)},
                                {false, QColor(0, 0, 255), plainBack},
                                {true, QColor(255, 0, 0), QColor(200, 255, 200)}};
    for (const Showing& s : showings) {
      // Called before each prepare on the reused window.
      window.startShowing();
      FeedbackWindowRequest request;
      request.text = "Graded.";
      request.correct = s.correct;
      request.title = s.correct ? "Correct" : "Incorrect";
      window.prepare(SessionWindowContext{}, request);
      window.show();
      QCOMPARE(textColour(textField(&window, 0)), s.text);
      QCOMPARE(paintedAt(textField(&window, 0)), s.back);
      window.accept();
    }
  }

  void helpWindowShowsItsLineOnlyUnderABlackTitleBar_data() {
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("lineShown");
    QTest::newRow("black") << "000,000,000" << true;
    QTest::newRow("navy") << "000,000,128" << false;
  }

  void helpWindowShowsItsLineOnlyUnderABlackTitleBar() {
    QFETCH(QString, colour);
    QFETCH(bool, lineShown);
    KeysInstalled keys(block({"instructions.titlebar.backcolor " + colour.toStdString()}));
    frmHelp window;
    SessionWindowContext context;
    context.threeD = true;
    context.mainBackColor = QColor(200, 190, 180);
    window.prepare(context, HelpWindowRequest{"Read this.", "Instructions"});
    window.show();
    // The line under the title bar shows for black (0, 0, 0) and stays hidden for navy.
    QCOMPARE(!window.findChild<QWidget*>("Line1")->isHidden(), lineShown);
    for (QWidget* edge : window.findChildren<QWidget*>("lbl3D")) QVERIFY(!edge->isHidden());
    // With no backcolor key the background takes the main window's colour passed in the context.
    QCOMPARE(paintedAt(window.findChild<QWidget*>("lblBG"), {3, 60}), QColor(200, 190, 180));
    window.accept();
  }

  void helpWindowKeysWinOverTheMainWindowColour() {
    KeysInstalled keys(block({"app.backcolor 010,200,030"}));
    frmHelp window;
    SessionWindowContext context;
    context.threeD = true;
    context.mainBackColor = QColor(200, 190, 180);
    window.prepare(context, HelpWindowRequest{"Read this.", "Instructions"});
    window.show();
    // app.backcolor wins over the main window's colour in the context.
    QCOMPARE(paintedAt(window.findChild<QWidget*>("lblBG"), {3, 60}), QColor(10, 200, 30));
    window.accept();
  }

  void markedListTakesItsListKeys() {
    KeysInstalled keys(block({"reviewq.list.font Courier New", "reviewq.list.textsize 13",
                              "reviewq.list.textcolor 000,000,255", "reviewq.list.backcolor 255,255,000",
                              "reviewq.backcolor 200,200,255", "reviewq.titlebar.caption Marked ones"}));
    SessionWindowContext context;
    context.testTitle = "Net Test";
    frmMarkedQuestions window(context, MarkedListForm::Cancel, {{3, "Question 3", "Selected: A "}});
    window.show();
    auto* list = window.findChild<QTreeWidget*>("ListView1");
    QCOMPARE(list->font().family(), QString("Courier New"));
    QCOMPARE(list->font().pointSize(), 13);
    // Polished first so the key's text colour is in the palette read.
    list->ensurePolished();
    QCOMPARE(list->palette().color(QPalette::Text), QColor(0, 0, 255));
    // Sampled at the viewport's lower right, below the single row, where only the list background
    // shows.
    QCOMPARE(paintedAt(list->viewport(), {list->viewport()->width() - 2, list->viewport()->height() - 2}),
             QColor(255, 255, 0));
    QCOMPARE(paintedAt(window.findChild<QWidget*>("lblBack"), {2, 2}), QColor(200, 200, 255));
    // The caption key replaces the test's title "Net Test" in the title label.
    QCOMPARE(window.findChild<QLabel*>("lblTestName")->text(), QString("Marked ones"));
    window.reject();
  }

  // The score window is built on a loaded session, and its report is built even with parts of it
  // hidden.
  void scoreWindowHidesWhatItsSwitchesSay() {
    KeysInstalled keys(block({"scorereport.showbargraphs off", "scorereport.showpassfail off",
                              "scorereport.button.printreport off", "scorereport.summary.caption Results of %S1%",
                              "scorereport.summary.backcolor 255,240,200", "scorereport.summary.textsize 15",
                              "app.titlebar.backcolor 000,100,000", "scorereport.titlebar.caption Done"}));
    Folder f;
    QuietHost host;
    TestSession session(f.data, f.prompts, f.platform, host);
    session.load();
    frmScore score(f.data, session, f.prompts);
    score.show();
    score.activate();
    // Bar graphs off hides both bars and pass/fail off hides the grade labels; the report print
    // switch hides only its own button.
    for (const char* hidden : {"barMyScore", "barPassingScore", "Label1", "Label4", "lblGrade", "cmdPrReport"})
      QVERIFY2(score.findChild<QWidget*>(hidden)->isHidden(), hidden);
    for (const char* shown : {"lblMyScore", "lblPassingScore", "cmdPrScore", "txtReport"})
      QVERIFY2(!score.findChild<QWidget*>(shown)->isHidden(), shown);
    // The summary caption takes the substituted name, "Results of Kim".
    QCOMPARE(score.findChild<QLabel*>("Label7")->text(), QString("Results of Kim"));
    QCOMPARE(score.findChild<QLabel*>("lblTestName")->text(), QString("Done"));
    auto* report = score.findChild<QTextEdit*>("txtReport");
    QCOMPARE(report->font().pointSize(), 15);
    // summary.backcolor paints the report's background, sampled at its lower left.
    QCOMPARE(paintedAt(report->viewport(), {2, report->viewport()->height() - 2}), QColor(255, 240, 200));
    QCOMPARE(paintedAt(score.findChild<QWidget*>("lblTitleBar")), QColor(0, 100, 0));
    QVERIFY(score.reportBuilt());
  }

  // activate alone, without show, is enough for the hidden state and the built report to be
  // checked.
  void scoreSummaryOffHidesTheReportInEitherForm() {
    KeysInstalled keys(block({"scorereport.summary off"}));
    Folder f;
    QuietHost host;
    TestSession session(f.data, f.prompts, f.platform, host);
    session.load();
    frmScore score(f.data, session, f.prompts);
    score.activate();
    // summary off hides the report in both of its forms and its caption label.
    for (const char* hidden : {"txtReport", "rtb1", "Label7"})
      QVERIFY2(score.findChild<QWidget*>(hidden)->isHidden(), hidden);
    QVERIFY(score.reportBuilt());  // the report is still built
  }

  void explanationWindowReadsItsSlot() {
    // The statement's pixels become twips at 15 a pixel: 10, 20, 400 and 300 become 150, 300, 6000
    // and 4500, in slot 2.
    const auto move = script::readMoveStatement("explanation.move 10, 20, 400, 300", substitute);
    QVERIFY(move);
    QCOMPARE(move->slot, 2);
    placements_.slot(move->slot) = move->placement;
    QCOMPARE(placements_.slot(2).left, int16_t(150));
    QCOMPARE(placements_.slot(2).top, int16_t(300));
    QCOMPARE(placements_.slot(2).width, int16_t(6000));
    QCOMPARE(placements_.slot(2).height, int16_t(4500));
    frmExplanation window;
    window.prepare(SessionWindowContext{}, ExplanationWindowRequest{"Because.", ""});
    window.show();
    // The window reads slot 2 back and converts it to the same pixels the statement gave.
    QCOMPARE(window.geometry(), QRect(10, 20, 400, 300));
    window.accept();
  }

 private:
  // Owned by the test object and pointed to by the dialog settings in init, so it outlives every
  // window of a test.
  WindowPlacements placements_;
};

QTEST_MAIN(AppearanceWindowsTest)
#include "appearance_windows_test.moc"
