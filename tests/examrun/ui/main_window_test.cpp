// The main test window on a real test folder: the size grip and its limits, the redraw when the
// grip is released, the activation re-layout, and an administrator ending the sitting between two
// moves.
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "delivery/student_login.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/script_host_qt.h"
#include "results/sitting.h"
#include "support/fakes.h"
#include "support/folder_builder.h"
#include "common/ui/dialog_settings.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

// Records the view steps and who asked for them.
class ViewStepHooks : public SessionScriptHooks {
 public:
  frmMain* window = nullptr;
  QStringList viewSteps;
  bool runViewStep() override {
    viewSteps << QString::fromStdString(window ? window->session().displaySource() : std::string("?"));
    return false;
  }
};

void writeStudents(const std::string& path, const std::vector<StudentEntry>& entries) {
  std::filesystem::remove(path);
  RecordFile file(path, layout::student::kLength);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string record(layout::student::kLength, ' ');
    setField(record, layout::student::kName, cipher::encipher(entries[i].name));
    setField(record, layout::student::kPassword, cipher::encipher(entries[i].password));
    setField(record, layout::student::kProgress, cipher::encipher(entries[i].progress));
    setField(record, layout::student::kState, cipher::encipher(entries[i].state));
    file.write(i + 1, record);
  }
}

// A sitting of four single-choice questions (A correct) without windows that wait for a click.
class MainWindowSitting {
 public:
  explicit MainWindowSitting(const std::string& delivery = "", const std::string& questionText = "Question?",
                             const std::string& helpText = "") {
    TestHeader h = TestHeader::makeNew("1/1/2026");
    h.appearance.title = "Main Window Test";
    h.totalPoints = "1000";
    h.deliveryMode = delivery;
    h.showScoreReport = "0";
    h.correctMessage = "0";
    h.incorrectMessage = "0";
    h.helpText = helpText;
    testing::writeHeader(folder.file("Test.dat"), h);
    std::vector<QuestionRecord> qs;
    for (int i = 1; i <= 4; ++i) qs.push_back(testing::makeQuestion("M" + std::to_string(i), "General", questionText));
    testing::writeQuestions(folder.file("qzqd.dat"), qs);
    data.setFolders(folder.str(), "");
  }

  frmMain& open(SessionScriptHooks* hooks = nullptr) {
    dialogSettings().platform = &platform;
    window = std::make_unique<frmMain>(data, prompts, platform);
    if (hooks) window->setScriptHooks(hooks);
    return *window;
  }

  TempFolder folder;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data{prompts, platform};
  std::unique_ptr<frmMain> window;
};

QLabel* grip(frmMain& w) { return w.findChild<QLabel*>("lblSizeHandle"); }

void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// Presses the grip at its corner, drags it by (dx, dy) pixels and, when asked, releases it.
void dragGrip(frmMain& w, int dx, int dy, bool release = true) {
  QLabel* g = grip(w);
  mouse(g, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton);
  mouse(g, QEvent::MouseMove, {dx, dy}, Qt::LeftButton);
  if (release) mouse(g, QEvent::MouseButtonRelease, {dx, dy}, Qt::NoButton);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // The points of a category (earned so far) retry with their own prompt while the sitting's file
  // cannot be read; before the main window opens the category documents are "N/A".
  void scriptReadsOfTheSittingsResults() {
    MainWindowSitting s;
    ExamrunScriptHost host(s.data, s.prompts, s.platform);
    QCOMPARE(QString::fromStdString(host.resultDocument(script::ResultDocument::CategoryScoresFlat)), QString("N/A"));
    frmMain& w = s.open();
    w.start();
    host.setMainWindow(&w);
    for (int n = 0; n < 2; ++n) {  // two of the four questions answered right
      w.answerBox(0)->click();
      w.button("cmdNext")->click();
    }
    const std::string file = s.folder.file("qzqd.dat"), aside = s.folder.file("aside.dat");
    std::filesystem::rename(file, aside);
    std::filesystem::create_directory(file);  // a question file that cannot be read
    s.prompts.shown.clear();
    s.prompts.onInformation = [&](const std::string&) {
      std::filesystem::remove(file);
      std::filesystem::rename(aside, file);
    };
    QCOMPARE(QString::fromStdString(host.categoryPoints("General")), QString("500"));
    QCOMPARE(s.prompts.shown.size(), size_t(1));
    QCOMPARE(QString::fromStdString(s.prompts.shown[0].message), QString(results::kCategoryPointsRetry));
    QCOMPARE(QString::fromStdString(s.prompts.shown[0].title), QString(results::kSyncTitle));
    QCOMPARE(QString::fromStdString(host.categoryPoints("general")), QString("0"));  // names compared exactly
  }

  void gripIsHiddenUntilTheWindowIsResizable() {
    MainWindowSitting s;
    frmMain& w = s.open();
    w.start();
    QVERIFY(!grip(w)->isVisible());
    const QSize before = w.size();
    dragGrip(w, -100, -100);
    QCOMPARE(w.size(), before);
    w.setResizable(true);
    QVERIFY(grip(w)->isVisible());
    w.setResizable(false);
    QVERIFY(!grip(w)->isVisible());
  }

  // The title strip and the top row at the first layout, before the window is shown: Help stands
  // beside Print, and the score text keeps clear of the score bar.
  void headerControlsDoNotOverlap() {
    MainWindowSitting s("", "Question?", "Read each question carefully.");
    frmMain& w = s.open();
    w.start();
    QPushButton* help = w.button("cmdHelp");
    QPushButton* print = w.button("cmdPrint");
    QVERIFY(help->isVisibleTo(&w) && print->isVisibleTo(&w));
    QVERIFY(!help->geometry().intersects(print->geometry()));
    const int gap = print->geometry().left() - help->geometry().right() - 1;  // 30 twips, to a pixel
    QVERIFY2(gap >= 1 && gap <= 3, qPrintable(QString::number(gap)));
    auto* score = w.findChild<QLabel*>("lblScore");
    auto* bar = w.findChild<QFrame*>("ScoreBar");
    const int needed = score->fontMetrics().horizontalAdvance("Score: 1000/1000");
    QVERIFY2(score->x() + needed <= bar->x(), qPrintable(QString("%1 + %2 > %3").arg(score->x()).arg(needed).arg(bar->x())));
    auto* elapsed = w.findChild<QLabel*>("lblElapsed");
    auto* clock = w.findChild<QLabel*>("lblElapsedData");
    QVERIFY(elapsed->x() + elapsed->fontMetrics().horizontalAdvance("Elapsed Time") < clock->x());
  }

  // The window starts at 13500 x 9750 twips (900 x 650 pixels of 15 twips); a drag by (dx, dy)
  // pixels asks for 13500 + 15 dx by 9765 + 15 dy twips, taken only strictly inside the limits.
  void gripKeepsTheWindowInsideItsLimits_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("larger") << 60 << 40 << QSize(960, 691);
    QTest::newRow("width 3750 stays") << -650 << 0 << QSize(900, 651);
    QTest::newRow("width 3765") << -649 << 0 << QSize(251, 651);
    QTest::newRow("width 15375 stays") << 125 << 0 << QSize(900, 651);
    QTest::newRow("width 15360") << 124 << 0 << QSize(1024, 651);
    QTest::newRow("height 3750 stays") << 0 << -401 << QSize(900, 650);
    QTest::newRow("height 3765") << 0 << -400 << QSize(900, 251);
    QTest::newRow("height 11535 stays") << 0 << 118 << QSize(900, 650);
    QTest::newRow("height 11520") << 0 << 117 << QSize(900, 768);
  }
  void gripKeepsTheWindowInsideItsLimits() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QSize, expected);
    MainWindowSitting s;
    frmMain& w = s.open();
    w.start();
    // The offscreen screen is narrower than the window's own 900 x 650, which the start keeps on
    // the screen; the limits are those of the window at its own size.
    w.resize(900, 650);
    w.setResizable(true);
    QCOMPARE(w.size(), QSize(900, 650));
    dragGrip(w, dx, dy);
    QCOMPARE(w.size(), expected);
    // The grip follows the window's corner.
    QCOMPARE(grip(w)->geometry().bottomRight() + QPoint(1, 1), QPoint(w.width() - 1, w.height()));
  }

  // Dragging only resizes; the release draws the question again for the new width, so a long
  // text that wraps into more lines pushes the answer boxes down.
  void releasingTheGripRedrawsTheQuestion() {
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
    MainWindowSitting s("", longText);
    ViewStepHooks hooks;
    frmMain& w = s.open(&hooks);
    hooks.window = &w;
    w.start();
    w.resize(900, 650);  // its own size, wider than the offscreen screen
    w.setResizable(true);
    const int boxTop = w.answerBox(0)->y();
    dragGrip(w, -400, 0, false);
    QCOMPARE(w.width(), 500);
    QCOMPARE(w.answerBox(0)->y(), boxTop);
    hooks.viewSteps.clear();
    mouse(grip(w), QEvent::MouseButtonRelease, {-400, 0}, Qt::NoButton);
    QVERIFY2(w.answerBox(0)->y() > boxTop, qPrintable(QString("%1 -> %2").arg(boxTop).arg(w.answerBox(0)->y())));
    // Nothing but the answer boxes was shown, so no view step follows the redraw.
    QVERIFY(hooks.viewSteps.isEmpty());
    // With a drop-down shown (by the question's view step), the view step runs again after it.
    QComboBox* dropdown = nullptr;
    for (QComboBox* c : w.findChildren<QComboBox*>("dropdown"))
      if (c->property("index").toInt() == 0) dropdown = c;
    QVERIFY(dropdown);
    dropdown->show();
    dragGrip(w, 100, 0);
    QCOMPARE(w.width(), 600);
    QCOMPARE(hooks.viewSteps, QStringList{""});
  }

  // Activation draws the question again when its option panel stands left of the question area,
  // and runs the view step for "frmmain.activate"; otherwise activation changes nothing.
  void activationRedrawsAQuestionWhosePanelStandsLeft() {
    MainWindowSitting s;
    ViewStepHooks hooks;
    frmMain& w = s.open(&hooks);
    hooks.window = &w;
    w.start();
    hooks.viewSteps.clear();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&w, &activation);
    QVERIFY(hooks.viewSteps.isEmpty());
    auto* panel = w.findChild<QFrame*>("picOptions");
    panel->move(-40, panel->y());
    panel->show();
    QCoreApplication::sendEvent(&w, &activation);
    QCOMPARE(hooks.viewSteps, QStringList{"frmmain.activate"});
    QCOMPARE(w.session().displaySource(), std::string());
  }

  // The administrator sets DONE while the student is on question 2: the next move shows "Test
  // Ended", grades the sitting and writes the final score. Run in a child process, since the
  // sitting ends its program.
  void administratorEndsTheSittingAtTheNextMove() {
    MainWindowSitting s("NETWORK");
    const std::string students = s.folder.file("student.dat");
    writeStudents(students, {{"Ann", "pw", "q-1", "ONLINE"}});
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      int code = 10;
      try {
        frmMain& w = s.open();
        w.session().setNetworkStudent("Ann", "pw");
        w.start();
        w.answerBox(0)->click();
        w.button("cmdNext")->click();
        const auto before = StudentFile(students).entries();
        // The administrator sees the question the student moved to.
        if (!before || before->at(0).progress != "q-2" || w.session().current() != 2) _exit(11);
        writeStudents(students, {{"Ann", "pw", "q-2", "DONE"}});
        w.answerBox(1)->click();
        w.button("cmdNext")->click();
      } catch (const ProgramEnded&) {
        const bool told = s.prompts.shown.size() == 1 && s.prompts.shown[0].title == "Test Ended" &&
                          s.prompts.shown[0].message ==
                              "Your test administrator has ended this test.\r\n\r\n"
                              "Your score will now be calculated and submitted.";
        code = told ? 0 : 12;
      }
      _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    const auto entries = StudentFile(students).entries();
    QVERIFY(entries && entries->size() == 1);
    QCOMPARE(QString::fromStdString(entries->at(0).progress), QString("S- 250"));
    QCOMPARE(QString::fromStdString(entries->at(0).state), QString("DONE"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
