// The flash windows offscreen: the card window's list, faces, reveal, judging, sorting by the
// header, the focus rule and the options; the grade window's rows and bars; the colour choosers'
// live preview and Cancel; the help text; a list of 20,000 cards.
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <optional>

#include "common/ui/modal_runner.h"
#include "flash/flash_session.h"
#include "flash/ui/frm_color_chooser.h"
#include "flash/ui/frm_flash_card.h"
#include "flash/ui/frm_flash_help.h"
#include "flash/ui/frm_grade.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

// Records the windows it is asked to run and closes them at once.
class RecordingRunner : public ModalRunner {
 public:
  // The window names, in the order the card window asked for them.
  std::vector<std::string> windows;
  // Showing and then rejecting the window at once means no modal loop runs, so a test goes on at
  // once without waiting.
  void run(QDialog& window, const std::string& name, const Answer&) override {
    windows.push_back(name);
    window.show();
    window.reject();
  }
  // Modeless windows are recorded and closed exactly like modal ones.
  void show(QDialog& window, const std::string& name) override { run(window, name, {}); }
  void work(const std::function<void()>&, const Answer&) override {}
  void record(std::string_view, std::initializer_list<std::string_view>) override {}
  // Reporting no real time lets the windows under test behave as they do when not run live.
  bool realTime() const override { return false; }
};

// The weight defaults to 5. The answer text is whatever makeQuestion gives, which the tests expect
// to begin with "Yes".
QuestionRecord question(int n, const std::string& topic, const std::string& weight = "5") {
  QuestionRecord q = testing::makeQuestion(std::to_string(n), topic, "Question " + std::to_string(n) + "?");
  q.weight = weight;
  q.explanation = "Because.";
  return q;
}

// The header and questions are written first, then the data object is pointed at the folder and
// reads the header. Only after that is the session built in place, which is why it is held in an
// optional.
struct Folder {
  TempFolder folder;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data{prompts, platform};
  std::optional<flash::FlashSession> session;

  explicit Folder(int cards, const std::string& print = "1") {
    TestHeader h = TestHeader::makeNew("1/1/2026");
    h.appearance.title = "Window Test";
    // These colours come back in the card faces' style sheets as #faf0c8 and #0a141e: 250, 240,
    // 200 and 10, 20, 30 in hex.
    h.appearance.mainBackground = {250, 240, 200};
    h.appearance.questionTextColour = {10, 20, 30};
    h.appearance.questionFont = "Verdana";
    h.totalPoints = "1000";
    h.passingScore = "600";
    h.printAllowed = print;
    testing::writeHeader(folder.file("Test.dat"), h);
    std::vector<QuestionRecord> qs;
    // Every third card is Routing and the rest are Switching. Sorting by topic therefore brings a
    // Routing card to the top.
    for (int n = 1; n <= cards; ++n) qs.push_back(question(n, n % 3 == 0 ? "Routing" : "Switching"));
    testing::writeQuestions(folder.file("qzqd.dat"), qs);
    data.setFolders(folder.str(), "");
    data.readHeader(folder.str());
    session.emplace(data, prompts, platform);
  }
};

// Reads the display text of one cell of the list's model.
QString cell(QTreeView* list, int row, int column) {
  return list->model()->index(row, column).data().toString();
}

}  // namespace

class FlashWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void cardWindowShowsListAndFaces() {
    Folder f(12);
    RecordingRunner runner;
    frmFlashCard w(*f.session, f.prompts, runner);
    w.load();
    w.show();
    // The window title is the spaced-out program name, a dash and the test title.
    QCOMPARE(w.windowTitle(), QString(" F L A S H C A R D S   -   Window Test"));
    QTreeView* list = w.list();
    QCOMPARE(list->model()->rowCount(), 12);
    QCOMPARE(list->model()->columnCount(), 4);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString("Card #"));
    // Card numbers are shown with a leading space and at least four digits, so row 6 (card 7)
    // reads " 0007".
    QCOMPARE(cell(list, 6, 0), QString(" 0007"));
    // The first card counts as Viewed once it is loaded, and every other card starts as
    // Incomplete.
    QCOMPARE(cell(list, 0, 1), QString("Viewed"));
    QCOMPARE(cell(list, 1, 1), QString("Incomplete"));
    // Viewed is drawn in blue.
    QCOMPARE(list->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 240));
    QVERIFY(!list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(w.frontFace()->toPlainText(), QString("Question 1?"));
    QCOMPARE(w.backFace()->toPlainText(), QString("Click here to see answer."));
    QCOMPARE(w.findChild<QLabel*>("StatusBar1")->text(), QString("Viewing flashcard 1 of 12."));
    // The appearance of the test on the faces.
    QVERIFY(w.frontFace()->styleSheet().contains("#faf0c8"));
    QVERIFY(w.frontFace()->styleSheet().contains("#0a141e"));
    // The columns share the list area 20/28/20/28. Where the card number needs more than its
    // share and status and topic have room to spare, they lend it, so it is not cut short.
    const QAbstractItemView* view = list;
    const auto section = [&](int i) { return list->header()->sectionSize(i); };
    bool lent = false;
    // The widths are swept in steps of 20 so that at least one width makes the number column's
    // hint exceed its share.
    for (int width = 500; width <= 1200; width += 20) {
      w.resize(width, w.height());
      const int area = w.findChild<QWidget*>("Picture2")->width();
      const int spare = std::max(0, area * 28 / 100 - view->sizeHintForColumn(1)) +
                        std::max(0, area * 28 / 100 - view->sizeHintForColumn(3));
      // The third column never lends or borrows and always keeps its 20 percent.
      QCOMPARE(section(2), area * 20 / 100);
      QCOMPARE(section(0) + section(1) + section(3), area * 20 / 100 + 2 * (area * 28 / 100));
      QCOMPARE(section(0), std::max(area * 20 / 100, std::min(view->sizeHintForColumn(0), area * 20 / 100 + spare)));
      lent = lent || section(0) > area * 20 / 100;
    }
    // Without this check the sweep could pass while the lending rule never came into play.
    QVERIFY(lent);
    QVERIFY(w.action("mnuprintcurrent")->isVisible());
    // The text size starts at 12 points.
    QVERIFY(w.action("mnu12pt")->isChecked());
  }

  void clicksRevealJudgeAndSort() {
    Folder f(12);
    RecordingRunner runner;
    frmFlashCard w(*f.session, f.prompts, runner);
    w.load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A click on the back face reveals it, and the focus stays in the list.
    w.list()->setFocus();
    // The back face is clicked while the list has focus. The focus rule requires that focus not
    // move to the face.
    QTest::mouseClick(w.backFace()->viewport(), Qt::LeftButton);
    // A revealed back shows the answer, a blank line, a rule of 20 underscores and the
    // explanation.
    QCOMPARE(w.backFace()->toPlainText(), QString("Yes\n\n____________________\nBecause."));
    QVERIFY(!w.backFace()->hasFocus());
    w.action("tbCorrect")->trigger();
    QCOMPARE(cell(w.list(), 0, 1), QString("_Correct"));
    // A card judged correct is drawn in green.
    QCOMPARE(w.list()->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    // Back from the first card shows the last.
    w.action("tbBack")->trigger();
    QCOMPARE(w.frontFace()->toPlainText(), QString("Question 12?"));
    w.action("tbIncorrect")->trigger();
    // The arrow keys move through the list.
    QTest::keyClick(w.list(), Qt::Key_Up);
    QCOMPARE(w.frontFace()->toPlainText(), QString("Question 11?"));
    QCOMPARE(w.session().row(), 10u);
    // A click on the "Topic" header sorts; the judged cards keep their states.
    w.list()->header()->sectionClicked(3);
    QCOMPARE(cell(w.list(), 0, 3), QString("Routing"));
    for (int r = 0; r < 12; ++r) {
      const QString number = cell(w.list(), r, 0);
      if (number == " 0001") QCOMPARE(cell(w.list(), r, 1), QString("_Correct"));
      if (number == " 0012") QCOMPARE(cell(w.list(), r, 1), QString("_Incorrect"));
    }
    // Sorting moves rows but not the card on show. The list's current row follows that card to its
    // new place.
    QCOMPARE(w.session().card().number, 11);
    QCOMPARE(w.list()->currentIndex().row(), static_cast<int>(w.session().row()));
  }

  // Four cards of weight 5 make a total weight of 20, so each is worth 1000 * 5 / 20 = 250 points.
  void optionsAndTextSize() {
    Folder f(4);
    RecordingRunner runner;
    frmFlashCard w(*f.session, f.prompts, runner);
    w.load();
    w.action("mnuWeight")->trigger();
    QVERIFY(w.action("mnuWeight")->isChecked());
    // With auto-reveal on, moving to the next card shows its back at once.
    w.action("mnuAutoReveal")->trigger();
    w.pressNext();
    QCOMPARE(w.frontFace()->toPlainText(), QString("Question Weight : 5 (Worth 250 points)\n\nQuestion 2?"));
    QVERIFY(w.backFace()->toPlainText().startsWith("Yes"));
    // The size entries act as a group: checking 20 points clears the 12-point entry.
    w.action("mnu20pt")->trigger();
    QCOMPARE(w.frontFace()->font().pointSize(), 20);
    QVERIFY(!w.action("mnu12pt")->isChecked());
    // 13 is not one of the offered sizes, so the call is refused.
    QVERIFY(!w.setTextSize(13));
  }

  void printEntryHiddenWithoutPermission() {
    Folder f(3, "0");
    RecordingRunner runner;
    frmFlashCard w(*f.session, f.prompts, runner);
    w.load();
    QVERIFY(!w.action("mnuprintcurrent")->isVisible());
    // The separator is hidden together with the print entry, so no stray divider remains.
    QVERIFY(!w.action("mnuSep1")->isVisible());
  }

  // Each child window is opened through the runner under the object name it is recorded as, in the
  // order its action was triggered.
  void childWindowsGoThroughTheRunner() {
    Folder f(3);
    RecordingRunner runner;
    frmFlashCard w(*f.session, f.prompts, runner);
    w.load();
    w.action("tbGrade")->trigger();
    w.action("mnuFlashcardColor")->trigger();
    w.action("mnuTextColor")->trigger();
    w.action("mnuHelpUsing")->trigger();
    w.action("mnuAbout")->trigger();
    QCOMPARE(runner.windows, (std::vector<std::string>{"frmGrade", "frmColorChooser", "frmChooser2", "frmFlashHelp",
                                                       "frmAbout"}));
  }

  // The grade window takes a ready-made summary and only shows it, so the rows and bar values here
  // are chosen by hand.
  void gradeWindowRowsAndBars() {
    flash::GradeSummary g;
    g.rows = {{"Alpha", "2 of 3 correct. (333 points)", 2, 3, 333.3f}, {"Beta", "0 of 3 correct. (0 points)", 0, 3, 0}};
    g.cumulative = 333.3f;
    g.requiredText = "Required Score: 600";
    g.cumulativeText = "Your Cumulative Score: 333";
    g.requiredBar = 3624;
    g.cumulativeBar = 2013;
    FakePrompts prompts;
    frmGrade w(g, "T", "Student", "600", false, prompts);
    w.show();
    QCOMPARE(w.topics()->topLevelItemCount(), 2);
    QCOMPARE(w.topics()->topLevelItem(0)->text(1), QString("2 of 3 correct. (333 points)"));
    QCOMPARE(w.findChild<QLabel*>("Label1_1")->text(), QString("Required Score: 600"));
    QCOMPARE(w.findChild<QLabel*>("Label2")->text(), QString("Your Cumulative Score: 333"));
    // A bar's width is its value divided by 15 in integers, so 3624 gives 241 and 2013 gives 134.
    QCOMPARE(w.requiredBar()->width(), 3624 / 15);
    QCOMPARE(w.cumulativeBar()->width(), 2013 / 15);
    // The fifth argument controls whether the print button is shown.
    QVERIFY(!w.printButton()->isVisible());
    g.requiredBar = g.cumulativeBar = 0;
    // With both bar values at zero, the required bar is not shown.
    frmGrade empty(g, "T", "Student", "600", true, prompts);
    empty.show();
    QVERIFY(!empty.requiredBar()->isVisible());
    QVERIFY(empty.printButton()->isVisible());
  }

  void colourChooserPreviewsAndCancelRestores() {
    QColor applied = Qt::white;
    // True picks the card colour chooser. The callback receives every colour change, so the
    // preview can be seen on the card before Apply.
    frmColorChooser chooser(true, QColor(1, 2, 3), [&applied](const QColor& c) { applied = c; });
    chooser.show();
    QCOMPARE(chooser.objectName(), QString("frmColorChooser"));
    QCOMPARE(chooser.title(), QString("Flashcard Color Chooser"));
    chooser.setRgb(200, 100, 50);
    QCOMPARE(applied, QColor(200, 100, 50));  // at once, before Apply
    // The preview's style sheet carries the chosen colour in hex: 200, 100, 50 is #c86432.
    QVERIFY(chooser.preview()->styleSheet().contains("#c86432"));
    chooser.cancelButton()->click();
    // Cancel sends the colour the chooser was opened with back through the callback.
    QCOMPARE(applied, QColor(1, 2, 3));
    // False picks the text colour chooser, which has its own object name and title.
    frmColorChooser text(false, Qt::black, [&applied](const QColor& c) { applied = c; });
    QCOMPARE(text.objectName(), QString("frmChooser2"));
    QCOMPARE(text.title(), QString("Text Color Chooser"));
    text.setRgb(0, 0, 255);
    text.applyButton()->click();
    QCOMPARE(applied, QColor(0, 0, 255));
  }

  void helpHasItsFourSections() {
    frmFlashHelp help;
    QCOMPARE(help.title(), QString(" Help Using F L A S H C A R D S"));
    for (const char* section : {"NAVIGATION", "GRADING AND SCORING", "CONFIGURING THE INTERFACE", "PRINTING"})
      QVERIFY2(help.message().contains(section), section);
    // The printing section names the paper size.
    QVERIFY(help.message().contains("8.5 x 11"));
  }

  // Twenty thousand cards check that loading, sorting and scrolling still complete at that size.
  void twentyThousandCardsSortAndScroll() {
    Folder f(20000);
    RecordingRunner runner;
    frmFlashCard w(*f.session, f.prompts, runner);
    w.load();
    w.show();
    QCOMPARE(w.list()->model()->rowCount(), 20000);
    // A sort by topic comes first so the later number sorts start from a shuffled order.
    w.sortBy(flash::Column::Topic);
    w.sortBy(flash::Column::Number);
    // A second sort on the same column reverses it, so the top row becomes card 20000.
    w.sortBy(flash::Column::Number);
    QCOMPARE(cell(w.list(), 0, 0), QString(" 20000"));
    // The last row after the descending sort holds card 1.
    w.clickRow(19999);
    QCOMPARE(w.session().card().number, 1);
    // Scrolling to the bottom and handling the pending events makes the view lay out and paint the
    // far end of the list.
    w.list()->scrollToBottom();
    QApplication::processEvents();
  }
};

QTEST_MAIN(FlashWindowsTest)
#include "flash_windows_test.moc"
