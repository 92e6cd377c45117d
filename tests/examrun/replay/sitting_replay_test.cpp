// Whole sittings of examrun in the replay mode, checked by their transcripts and by the files they
// leave in the test folder: the result log, the bank and, in administered delivery, student.dat.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "common/text_cipher.h"
#include "session/session_log.h"
#include "delivery/student_login.h"
#include "support/fakes.h"
#include "support/script_fixture.h"
#include "replay_sitting.h"

using namespace quiz;
using quiz::testing::TempFolder;
using namespace quiz::testing;

namespace {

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

}  // namespace

class SittingReplayTest : public QObject {
  Q_OBJECT
 private slots:
  // A time limit of 10 seconds a question over 4 questions ends the sitting after 40 ticks of
  // the clock, on whatever question is shown, without offering the marked question for review.
  void timeOutEndsWithoutTheReviewList() {
    Sitting s;
    s.header.timeLimit = "10";
    s.questions = {choice("T1", "A"), choice("T2", "A"), choice("T3", "A"), choice("T4", "A")};
    const Run run = s.replay(
        "select A\nnext\n"
        "mark\nnext\n"
        "wait 39\n"
        "select B\nnext\n"
        "wait 1\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY2(holdsInOrder(run.transcript,
                          {"question\t4\t4\tT4",
                           "message\tTime Expired\tTime has expired!\\\\n\\\\nYour test will be graded and submitted\\.",
                           "window\tfrmScore", "report\t.*", "exit\t0"}),
             qPrintable(run.dump()));
    QCOMPARE(countOf(run.transcript, "message\tTime Expired\t.*"), 1);
    QCOMPARE(countOf(run.transcript, "window\tfrmMarkedQuestions"), 0);
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
    QVERIFY(!std::filesystem::exists(s.folder.file("OrigQ.dat")));

    // The score window named the student "Student"; the log holds what was answered.
    const auto log = s.log("Student");
    QCOMPARE(log.size(), size_t{4});
    QCOMPARE(log[0].status, AnswerStatus::Correct);
    QCOMPARE(log[0].visits, 1);
    QVERIFY(log[1].marked);
    QCOMPARE(log[1].visits, 1);
    QCOMPARE(log[2].status, AnswerStatus::Incorrect);
    QCOMPARE(log[2].visits, 1);  // answered after 39 ticks: the limit had not been reached yet
    QCOMPARE(log[3].visits, 0);
    QVERIFY(!log[3].savedAt.has_value());
  }

  // Review from the middle: a picked question is submitted and the sitting returns to where
  // Review was pressed; at the end the marked list comes back after each submitted question
  // until End Test, which clears the marks.
  void reviewFromTheMiddleAndAtTheEnd() {
    Sitting s;
    s.header.showScoreReport = "0";
    s.questions = {choice("R1", "A"), choice("R2", "A"), choice("R3", "A"), choice("R4", "A"), choice("R5", "A")};
    const Run run = s.replay(
        "select A\nmark\nnext\n"   // 1: answered and marked
        "mark\nnext\n"             // 2: marked without an answer
        "select A\nnext\n"         // 3
        "select B\nmark\nnext\n"   // 4: wrong and marked
        "review\nreviewpick 2\n"   // from question 5
        "select A\nnext\n"         // Submit: back to question 5
        "select A\nnext\n"         // Finish: the marked list (1 and 4)
        "reviewpick 4\n"
        "select A\nnext\n"         // Submit: the list again (1)
        "reviewpick endtest\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY2(holdsInOrder(run.transcript,
                          {"question\t5\t5\tR5", "window\tfrmMarkedQuestions", "question\t2\t5\tR2", "question\t5\t5\tR5",
                           "window\tfrmMarkedQuestions", "question\t4\t5\tR4", "window\tfrmMarkedQuestions", "exit\t0"}),
             qPrintable(run.dump()));
    QCOMPARE(countOf(run.transcript, "question\t.*"), 8);  // nothing else was drawn on the way
    QCOMPARE(countOf(run.transcript, "window\tfrmScore"), 0);

    // No score window: the log is ".log".
    const auto log = s.log("");
    QCOMPARE(log.size(), size_t{5});
    const std::vector<std::pair<int, AnswerStatus>> expected = {
        {1, AnswerStatus::Correct}, {2, AnswerStatus::Correct}, {1, AnswerStatus::Correct},
        {2, AnswerStatus::Correct}, {1, AnswerStatus::Correct}};
    for (size_t i = 0; i < log.size(); ++i) {
      QCOMPARE(log[i].visits, expected[i].first);
      QCOMPARE(log[i].status, expected[i].second);
      QVERIFY2(!log[i].marked, qPrintable(QString("question %1 is still marked").arg(i + 1)));
    }
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
  }

  // The end-of-sitting review hides Back and the mid-sitting review disables Review: a replay
  // that presses them stops clearly, and the folder is put back.
  void reviewStatesRefuseTheirButtons_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("error");
    QTest::newRow("Back in the end review") << "mark\nnext\nselect A\nnext\nselect A\nnext\nreviewpick 1\nback\n"
                                            << "back: back is not shown";
    QTest::newRow("Review while reviewing") << "mark\nnext\nreview\nreviewpick 1\nreview\n"
                                            << "review: review is disabled";
  }
  void reviewStatesRefuseTheirButtons() {
    QFETCH(QString, actions);
    QFETCH(QString, error);
    Sitting s;
    s.header.showScoreReport = "0";
    s.questions = {choice("B1", "A"), choice("B2", "A"), choice("B3", "A")};
    const Run run = s.replay(actions.toStdString());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(error), qPrintable(run.dump()));
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
    QVERIFY(!std::filesystem::exists(s.folder.file("OrigQ.dat")));
  }

  // Numbers in actions are read within their range: a huge or broken one fails the replay at
  // once (a day's ticks at most for wait), with the folder put back.
  void actionNumbersOutOfRangeFailTheReplay_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("error");
    QTest::newRow("button far too large") << "button 1e300\n" << "button takes a number from 1 to 5";
    QTest::newRow("button not whole") << "button 2.5\n" << "button takes a number from 1 to 5";
    QTest::newRow("text size far too large") << "textsize 1e300\n" << "takes a text size from 6 to 16";
    QTest::newRow("wait longer than a day") << "wait 99999999\n" << "wait takes a number of clock ticks";
    QTest::newRow("wait far too long") << "wait 1e30\n" << "wait takes a number of clock ticks";
  }
  void actionNumbersOutOfRangeFailTheReplay() {
    QFETCH(QString, actions);
    QFETCH(QString, error);
    Sitting s;
    s.questions = {choice("W1", "A"), choice("W2", "A")};
    const Run run = s.replay(actions.toStdString());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(error), qPrintable(run.dump()));
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
  }

  // Partial credit: two correct options of a level-5 question worth 500 points, one ticked, at
  // partial-credit level 3 (half) give 250; the running score and the log say so.
  void partialCreditCountsInTheScoreAndTheLog() {
    Sitting s;
    s.header.showScoreReport = "0";
    s.questions = {choice("P1", "AC"), choice("P2", "B")};
    s.questions[0].partialCredit = "3";
    s.header.bestNPrompt = "0";  // "Mark all correct choices.": any number of ticks
    s.script =
        "onselectquestion\n"
        "message running score $SCORE\n"
        "end onselectquestion\n"
        "onend\n"
        "message final score $SCORE\n"
        "end onend\n";
    const Run run = s.replay("select A\nnext\nselect B\nnext\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY2(holdsInOrder(run.transcript, {"question\t1\t2\tP1", "message\t\trunning score 250", "question\t2\t2\tP2",
                                           "message\t\tfinal score 750", "exit\t0"}),
             qPrintable(run.dump()));
    const auto log = s.log("");
    QCOMPARE(log.size(), size_t{2});
    QCOMPARE(log[0].status, AnswerStatus::Partial);
    QCOMPARE(log[0].partialValue.value_or("?"), std::string("3"));
    QCOMPARE(log[0].points, 500.0f);
    QCOMPARE(log[0].choices, (std::array<bool, 8>{true, false, false, false, false, false, false, false}));
    QCOMPARE(log[1].status, AnswerStatus::Correct);
    QVERIFY(!log[1].partialValue.has_value());
  }

  // ENTERPRISE delivery: each question's last-correct flag reaches the bank by its id after the
  // end, whatever order the sitting drew the questions in.
  void enterpriseWritesLastCorrectToTheBank() {
    Sitting s;
    s.header.deliveryMode = "ENTERPRISE";
    s.header.showScoreReport = "0";
    s.header.shuffleQuestions = "1";
    s.questions = {choice("E1", "A"), choice("E2", "B"), choice("E3", "A")};
    s.questions[1].lastCorrect = "1";  // answered wrongly now: back to 0
    const Run run = s.replay("select A\nnext\nselect A\nnext\nselect A\nnext\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY(!std::filesystem::exists(s.folder.file("OrigQ.dat")));
    QCOMPARE(Sitting::lastCorrectFlags(s.folder.file("qzqd.dat")),
             (std::map<std::string, std::string>{{"E1", "1"}, {"E2", "0"}, {"E3", "1"}}));
  }

  // With a source folder the flags go to the source's bank; the test folder's bank comes back
  // unchanged.
  void enterpriseWithASourceFolderWritesThere() {
    Sitting s;
    s.header.deliveryMode = "ENTERPRISE";
    s.header.showScoreReport = "0";
    s.questions = {choice("S1", "A"), choice("S2", "B")};
    TempFolder source;
    testing::writeQuestions(source.file("qzqd.dat"), s.questions);
    const Run run = s.replay("select A\nnext\nselect A\nnext\n", {"/source", QString::fromStdString(source.str())});
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
    QVERIFY(!std::filesystem::exists(s.folder.file("OrigQ.dat")));
    QCOMPARE(Sitting::lastCorrectFlags(source.file("qzqd.dat")),
             (std::map<std::string, std::string>{{"S1", "1"}, {"S2", "0"}}));
  }

  // Administered delivery: the login admits the student, the questions come in file order, and
  // the end writes the score and DONE into the student's entry; the question file is used as it
  // is and no bank is swapped.
  void administeredSittingReportsTheFinalScore() {
    Sitting s;
    s.header.deliveryMode = "NETWORK";
    s.header.showScoreReport = "0";
    s.header.shuffleQuestions = "1";
    s.questions = {choice("N1", "A"), choice("N2", "A"), choice("N3", "A"), choice("N4", "A")};
    writeStudents(s.folder.file("student.dat"),
                  {{"Ann", "pw", "", "PERMIT"}, {"Bob", "pw", "q-3", "ONLINE"}});
    // The script reads the sitting's own student name, not the signed-in one the log takes.
    s.script = "onend\r\nmessage the student is [$STUDENT] [session.studentname]\r\nend onend\r\n";
    const Run run = s.replay(
        "login Ann pw\n"
        "select A\nnext\nselect A\nnext\nselect B\nnext\nselect A\nnext\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    QVERIFY2(holdsInOrder(run.transcript, {"window\tfrmLogin", "window\tfrmMain", "question\t1\t4\tN1",
                                           "question\t2\t4\tN2", "question\t3\t4\tN3", "question\t4\t4\tN4",
                                           "exit\t0"}),
             qPrintable(run.dump()));
    const auto entries = StudentFile::inFolder(s.folder.str()).entries();
    QVERIFY(entries && entries->size() == 2);
    QCOMPARE(QString::fromStdString((*entries)[0].progress), QString("S- 750"));
    QCOMPARE(QString::fromStdString((*entries)[0].state), QString("DONE"));
    QCOMPARE(QString::fromStdString((*entries)[1].progress), QString("q-3"));
    QCOMPARE(QString::fromStdString((*entries)[1].state), QString("ONLINE"));
    QCOMPARE(bytesOf(s.folder.file("qzqd.dat")), s.bank);
    QVERIFY(!std::filesystem::exists(s.folder.file("OrigQ.dat")));
    // The log carries the signed-in student's name, so students sharing the folder keep theirs.
    QVERIFY(!std::filesystem::exists(logFilePath(s.folder.str(), "")));
    const auto log = s.log("Ann");
    QCOMPARE(log.size(), size_t{4});
    QCOMPARE(log[2].status, AnswerStatus::Incorrect);
    QCOMPARE(countOf(run.transcript, "message\t\tthe student is \\[Student\\] \\[Student\\]"), 1);
  }
};

QTEST_MAIN(SittingReplayTest)
#include "sitting_replay_test.moc"
