// The session windows in the replay mode: display windows are recorded and close by themselves;
// the marked-questions window is answered by "reviewpick" and fails the replay clearly otherwise.
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <fstream>
#include <sstream>

#include "examrun/ui/session_windows.h"
#include "support/fakes.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/replay_driver.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::TempFolder;

namespace {

// Drives the session windows through one ReplayDriver that is started once in initTestCase with an
// action file and a transcript file in a temporary folder. Each slot replaces the driver's action
// queue through queue, then calls the window functions and checks the choices returned and the
// lines added to the transcript. The transcript grows across slots, so each slot compares only the
// text added after its own start. Impossible actions end the process, so those cases run in a
// forked child whose exit code and error output are collected. The two rows list questions 3 and
// 7, the only numbers reviewpick can pick here.
std::vector<MarkedRow> rows() { return {{3, "Question 3", "Selected: B "}, {7, "Question 7", "Selected: N/A"}}; }

ReplayDriver& driver() {
  // A function-local static keeps one driver for all slots, and a forked child works on its own
  // copy of it.
  static ReplayDriver replay;
  return replay;
}

// Replaces the whole queue, so actions left over from an earlier slot are dropped.
void queue(const char* actions) { driver().actions() = replay::ActionQueue(replay::parseActions(actions)); }

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// exitCode stays -1 when the pipe cannot be made or the child does not exit normally.
struct ChildResult {
  int exitCode = -1;
  std::string stderrText;
};

// Runs the body in a child process (a failing replay ends its process) and collects how it ended.
ChildResult inChild(const std::function<void()>& body) {
  int pipeFds[2];
  // Without a pipe no child is started and the default result, exit code -1, is returned.
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // The child's error output goes into the pipe, so the parent can read the replay's failure
    // message.
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    body();
    // A body that returns without ending the process counts as exit 0; _exit skips atexit handlers
    // and static destructors in the child.
    _exit(0);
  }
  // The parent closes its own write end, so read reports end of file once the child's end closes.
  close(pipeFds[1]);
  ChildResult r;
  char buffer[512];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) r.stderrText.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1 rather than an exit status.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

class SessionWindowsReplayTest : public QObject {
  Q_OBJECT
 private:
  FakePlatform platform_;
  TempFolder folder_;
  // Holds the test folder, the title and the driver the window functions use as their action
  // source.
  SessionWindowContext context_;
  std::string transcriptPath_;

 private slots:
  void initTestCase() {
    dialogSettings().platform = &platform_;
    // Creates the cor.wav file that the sound checks count.
    std::ofstream(folder_.file("cor.wav")) << "RIFF";
    context_.testFolder = folder_.str();
    context_.testTitle = "Replay Test";
    // Only a placeholder; each slot fills the queue itself.
    std::ofstream(folder_.file("actions.txt")) << "# filled per test\n";
    transcriptPath_ = folder_.file("transcript.txt");
    std::string error;
    context_.runner = &driver();
    // Later slots depend on the driver being started, so a failure here stops them.
    QVERIFY(driver().start(folder_.file("actions.txt"), transcriptPath_, &error));
  }

  void reviewpickAnswersTheList() {
    // One action is consumed per window call, in order, and the queue is empty once all four are
    // used.
    queue("reviewpick 7\nreviewpick cancel\nreviewpick endtest\nreviewpick 3\n");
    ReviewChoice c = showMarkedQuestionsWindow(nullptr, context_, MarkedListForm::Cancel, rows());
    QCOMPARE(c.kind, ReviewChoice::Kind::Question);
    QCOMPARE(c.question, 7);
    c = showMarkedQuestionsWindow(nullptr, context_, MarkedListForm::Cancel, rows());
    QCOMPARE(c.kind, ReviewChoice::Kind::Cancel);
    c = showMarkedQuestionsWindow(nullptr, context_, MarkedListForm::EndTest, rows());
    QCOMPARE(c.kind, ReviewChoice::Kind::EndTest);
    c = showMarkedQuestionsWindow(nullptr, context_, MarkedListForm::EndTest, rows());
    QCOMPARE(c.kind, ReviewChoice::Kind::Question);
    QCOMPARE(c.question, 3);
    QVERIFY(driver().actions().empty());
  }

  void displayWindowsAreRecordedAndCloseByThemselves() {
    // Display windows need no action, so an empty queue must not make them wait or fail.
    queue("");
    const std::string before = readAll(transcriptPath_);
    FeedbackWindowRequest feedback;
    feedback.text = "Right.";
    feedback.title = "Correct";
    showFeedbackWindow(nullptr, context_, feedback);
    showExplanationWindow(nullptr, context_, ExplanationWindowRequest{"Because.", ""});
    showHelpWindow(nullptr, context_, HelpWindowRequest{"Read carefully.", "Instructions"});
    // The exhibit window is still recorded although missing.png does not exist in the folder.
    showExhibitWindow(nullptr, context_, ExhibitWindowRequest{"missing.png", ""});
    feedback.suppressed = true;
    showFeedbackWindow(nullptr, context_, feedback);  // never seen, so not recorded
    const std::string added = readAll(transcriptPath_).substr(before.size());
    QCOMPARE(QString::fromStdString(added),
             QString("window\tfrmTestMessage\nwindow\tfrmExplanation\nwindow\tfrmHelp\nwindow\tfrmFullExhibit\n"));
    QCOMPARE(platform_.sounds.size(), size_t(2));  // cor.wav both times
  }

  void marksListRecordsItself() {
    queue("reviewpick cancel\n");
    const std::string before = readAll(transcriptPath_);
    showMarkedQuestionsWindow(nullptr, context_, MarkedListForm::Cancel, rows());
    QCOMPARE(QString::fromStdString(readAll(transcriptPath_).substr(before.size())),
             QString("window\tfrmMarkedQuestions\n"));
  }

  void impossibleReviewpicksFailTheReplay_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("endTestForm");
    QTest::addColumn<QString>("message");
    QTest::newRow("question not listed") << "reviewpick 5\n" << false
                                         << "line 1: reviewpick 5: question 5 is not in the marked-questions list";
    QTest::newRow("cancel at the end") << "reviewpick cancel\n" << true
                                       << "the marked-questions window at the end of the test has no Cancel button";
    QTest::newRow("end test under cancel") << "reviewpick endtest\n" << false << "Cancel covers End Test";
    QTest::newRow("no argument") << "reviewpick\n" << false
                                 << "reviewpick takes a question number, cancel or endtest";
    QTest::newRow("another action") << "next\n" << false
                                    << "the marked-questions window waited for reviewpick, but the next action is";
    QTest::newRow("no more actions") << "" << true << "the actions ran out while the marked-questions window";
  }
  void impossibleReviewpicksFailTheReplay() {
    QFETCH(QString, actions);
    QFETCH(bool, endTestForm);
    QFETCH(QString, message);
    const std::string text = actions.toStdString();
    // The queue is filled inside the child, so a failing replay ends only the child and the test
    // runner keeps going.
    const ChildResult r = inChild([&] {
      queue(text.c_str());
      showMarkedQuestionsWindow(nullptr, context_, endTestForm ? MarkedListForm::EndTest : MarkedListForm::Cancel,
                                rows());
    });
    // Exit code 2 marks a failed replay, and only part of the error text is required to match.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(QString::fromStdString(r.stderrText).contains(message), r.stderrText.c_str());
  }
};

QTEST_MAIN(SessionWindowsReplayTest)
#include "session_windows_replay_test.moc"
