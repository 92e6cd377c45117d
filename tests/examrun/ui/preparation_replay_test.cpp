// examrun in the replay mode through its preparation: the question count window, the login and
// the files of the test folder afterwards.
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "delivery/student_login.h"
#include "support/fakes.h"
#include "support/script_fixture.h"

using namespace quiz;
using quiz::testing::TempFolder;

namespace {

// Runs the examrun program in its replay mode against a test folder written fresh for each case,
// then checks the transcript, the exit code, the error output and the folder's files. TestFolder
// writes a header, a script and a bank of numbered questions, and keeps the bank's bytes as
// written. replay puts the action lines in a separate work folder, starts the program with a fixed
// seed and reads the transcript back as lines. bankIsBack checks afterwards that the bank matches
// those bytes and that OrigQ.dat and ToUse.dat are gone.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Outcome of one replay; when the program does not finish in time, exitCode stays -1 and
// transcript and errors stay empty.
struct Run {
  int exitCode = -1;
  QStringList transcript;
  QString errors;
};

class TestFolder {
 public:
  // Questions are named "1" to questions in one category, so a bank of 5 holds five records;
  // delivery is empty or "NETWORK" and askCount "1" or "0" in the cases below.
  TestFolder(const std::string& delivery, const std::string& askCount, int questions) {
    TestHeader h = TestHeader::makeNew("1/1/2024");
    h.appearance.title = "Replay Test";
    h.applicationTitle = "Replay App";
    h.deliveryMode = delivery;
    h.askCount = askCount;
    testing::writeHeader(folder.file("Test.dat"), h);
    testing::writeScript(folder.file("SCR_"), h.appearance.title);
    std::vector<QuestionRecord> qs;
    for (int i = 1; i <= questions; ++i) qs.push_back(testing::makeQuestion(std::to_string(i), "General"));
    testing::writeQuestions(folder.file("qzqd.dat"), qs);
    // The bank's bytes as first written are the reference bankIsBack compares against after every
    // replay.
    bank = bytesOf(folder.file("qzqd.dat"));
  }

  Run replay(const std::string& actions) {
    // Written in binary mode so the action lines reach the program with exactly the "\n" endings
    // given.
    std::ofstream(work.file("actions.txt"), std::ios::binary) << actions;
    QProcess process;
    // The seed 7 fixes the program's draws so repeated runs of a case behave the same; the test
    // folder goes last, after the options.
    process.setProgram(QString(QUIZ_BINARY_DIR) + "/bin/examrun");
    process.setArguments({"--replay", QString::fromStdString(work.file("actions.txt")), "--transcript",
                          QString::fromStdString(work.file("transcript.txt")), "--seed", "7",
                          QString::fromStdString(folder.str())});
    process.setWorkingDirectory(QString::fromStdString(work.str()));
    process.start();
    Run run;
    // After 60 seconds the process is killed and the default Run is returned, so the exit code -1
    // fails every comparison that follows.
    if (!process.waitForFinished(60000)) {
      process.kill();
      return run;
    }
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    // SkipEmptyParts drops the empty piece after the final newline; a missing transcript file
    // reads as an empty string and gives an empty list.
    run.transcript = QString::fromStdString(bytesOf(work.file("transcript.txt"))).split('\n', Qt::SkipEmptyParts);
    return run;
  }

  // True only when the bank is restored byte for byte and neither working copy is left in the test
  // folder.
  bool bankIsBack() const {
    return bytesOf(folder.file("qzqd.dat")) == bank && !std::filesystem::exists(folder.file("OrigQ.dat")) &&
           !std::filesystem::exists(folder.file("ToUse.dat"));
  }

  // folder is handed to the program as its test folder, while work holds the actions and the
  // transcript so they never mix with the test files.
  TempFolder folder;
  TempFolder work;
  std::string bank;
};

}  // namespace

class PreparationReplayTest : public QObject {
  Q_OBJECT
 private slots:
  void countWindowIsAnsweredAndTheBankComesBack() {
    TestFolder test("", "1", 5);
    // "pick 3" answers the count window with three of the five questions.
    const Run run = test.replay("pick 3\n");
    QVERIFY2(run.transcript.contains("window\tfrmNQuestions"), qPrintable(run.transcript.join('|')));
    // Each question the session draws is one of the three chosen.
    for (const QString& line : run.transcript)
      if (line.startsWith("question\t")) QCOMPARE(line.split('\t').value(2), QString("3"));
    // With no question line in the transcript, the run must have ended normally, with "exit\t0" as
    // its last line.
    if (run.transcript.filter("question\t").isEmpty()) {
      QCOMPARE(run.exitCode, 0);
      QCOMPARE(run.transcript.last(), QString("exit\t0"));
    }
    QVERIFY(test.bankIsBack());
    QVERIFY(!std::filesystem::exists(test.folder.file("Working.dat")));
  }

  void countWindowWithoutAnAnswerFailsTheReplayAndRestores() {
    TestFolder test("", "1", 4);
    // An action file holding only a comment leaves the count window without an answer, which ends
    // the run with exit code 2.
    const Run run = test.replay("# nothing\n");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains("question count window"), qPrintable(run.errors));
    QVERIFY(test.bankIsBack());
    // The same folder is reused, so this second run starts from the bank the first run put back; 9
    // is more than the four questions offered.
    const Run wrong = test.replay("pick 9\n");
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY2(wrong.errors.contains("no such choice"), qPrintable(wrong.errors));
    QVERIFY(test.bankIsBack());
  }

  void interruptedSittingIsRecoveredFirst() {
    // A sitting that died after the swap: OrigQ.dat holds the bank, qzqd.dat two assembled questions.
    TestFolder test("", "1", 6);
    // The full bank is copied to OrigQ.dat before qzqd.dat is overwritten.
    std::filesystem::copy_file(test.folder.file("qzqd.dat"), test.folder.file("OrigQ.dat"));
    testing::writeQuestions(test.folder.file("qzqd.dat"), {testing::makeQuestion("9", "X")});
    // resize_file pads the single written record with zero bytes to the length of two records.
    std::filesystem::resize_file(test.folder.file("qzqd.dat"), 2 * layout::question::kLength);
    const Run run = test.replay("pick All\n");
    // The count window offers the whole bank again, not the two questions left in qzqd.dat.
    QVERIFY2(run.transcript.contains("window\tfrmNQuestions"), qPrintable(run.transcript.join('|')));
    for (const QString& line : run.transcript)
      if (line.startsWith("question\t")) QCOMPARE(line.split('\t').value(2), QString("6"));
    QVERIFY(test.bankIsBack());
  }

  void administeredLoginRetriesThenAdmits() {
    // Network delivery with a student file fixture; the first login is wrong and the second is
    // accepted.
    TestFolder test("NETWORK", "1", 3);
    std::filesystem::copy_file(std::string(QUIZ_FIXTURES_DIR) + "/student-permit-after-deny/student.dat",
                               test.folder.file("student.dat"));
    const Run run = test.replay("login Ann wrong\nlogin Ann pw\n");
    QVERIFY2(run.transcript.value(0) == "window\tfrmLogin", qPrintable(run.transcript.join('|')));
    QCOMPARE(run.transcript.value(1), QString("message\tAccess Denied\tUnrecognized User/Password"));
    QVERIFY(!run.transcript.contains("window\tfrmNQuestions"));  // no assembly in administered delivery
    // Entry 1 must end online at progress "q-1", while entry 0 keeps its "DENY" state.
    const auto entries = StudentFile::inFolder(test.folder.str()).entries();
    QVERIFY(entries && entries->size() == 3);
    QCOMPARE(QString::fromStdString((*entries)[1].state), QString("ONLINE"));
    QCOMPARE(QString::fromStdString((*entries)[1].progress), QString("q-1"));
    QCOMPARE(QString::fromStdString((*entries)[0].state), QString("DENY"));
    // Administered delivery must leave the bank untouched and make no OrigQ.dat copy.
    QVERIFY(!std::filesystem::exists(test.folder.file("OrigQ.dat")));
    QCOMPARE(bytesOf(test.folder.file("qzqd.dat")), test.bank);
  }

  void cancelledLoginEndsTheProgram() {
    TestFolder test("NETWORK", "0", 2);
    std::filesystem::copy_file(std::string(QUIZ_FIXTURES_DIR) + "/student-permit-after-deny/student.dat",
                               test.folder.file("student.dat"));
    const std::string students = bytesOf(test.folder.file("student.dat"));
    // Cancelling the login ends with exit 0, records nothing past the login window and leaves the
    // student file byte for byte as it was.
    const Run run = test.replay("login cancel\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.transcript, (QStringList{"window\tfrmLogin", "exit\t0"}));
    QCOMPARE(bytesOf(test.folder.file("student.dat")), students);
  }
};

QTEST_MAIN(PreparationReplayTest)
#include "preparation_replay_test.moc"
