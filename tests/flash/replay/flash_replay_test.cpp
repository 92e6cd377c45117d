// Whole flash sessions in the replay mode: a 12-card test moved through with wrap-around, reveal,
// judging, sorting, the grade of the six-card example, the colour choosers, printing and the log
// and restored bank on close; bad sets and bad actions.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "session/session_log.h"
#include "support/fakes.h"
#include "support/folder_builder.h"
#include "support/replay_run.h"

using namespace quiz;
using quiz::testing::TempFolder;

namespace {

using quiz::testing::bytesOf;
using quiz::testing::holdsInOrder;
using quiz::testing::Run;

// Twelve cards: three "Alpha" and three "Beta" of weight 5 (166.667 points each, as in the
// six-card example), then six unscored "Practice" cards.
class FlashFolder {
 public:
  // Every card gets its own front text, answer and explanation, so a card can be picked out of the
  // transcript by its number alone.
  FlashFolder() {
    header = TestHeader::makeNew("1/1/2026");
    header.appearance.title = "Flash Test";
    header.totalPoints = "1000";
    header.passingScore = "600";
    header.askCount = "0";
    header.shuffleQuestions = "0";
    header.printAllowed = "1";
    // Positions 1–3 are Alpha, 4–6 are Beta and 7–12 are Practice, so the numbers of the grade
    // rows follow from the position.
    for (int n = 1; n <= 12; ++n) {
      const std::string topic = n <= 3 ? "Alpha" : n <= 6 ? "Beta" : "Practice";
      QuestionRecord q = testing::makeQuestion("Q" + std::to_string(n), topic, "Question " + std::to_string(n) + "?");
      // Only the six scored cards carry weight. With 1000 total points, a card of weight 5 in a
      // total weight of 30 is worth 1000 * 5 / 30 = 166.667 points.
      q.weight = n <= 6 ? "5" : "0";
      q.options[0] = "Answer " + std::to_string(n);
      q.explanation = "Why " + std::to_string(n) + ".";
      questions.push_back(q);
    }
  }

  // Header and questions are written at each call, so a test can change either one after
  // construction and before the replay.
  Run replay(const std::string& actions) {
    testing::writeHeader(folder.file("Test.dat"), header);
    std::filesystem::remove(folder.file("qzqd.dat"));
    testing::writeQuestions(folder.file("qzqd.dat"), questions);
    // These bytes are the bank as written. Every test compares the file after the run against them
    // to show the session put the bank back.
    bank = bytesOf(folder.file("qzqd.dat"));
    // The page is printed into the work folder, where the PDF count is checked. The fixed seed
    // keeps the run repeatable, and the test folder is the last argument.
    return testing::replayProgram("flash", actions, work,
                                  {"--print-to", QString::fromStdString(work.str()), "--seed", "3",
                                   QString::fromStdString(folder.str())});
  }

  // Tests change the header and questions between construction and the call that replays them.
  TestHeader header;
  std::vector<QuestionRecord> questions;
  TempFolder folder;
  TempFolder work;
  std::string bank;
};

// Builds one expected transcript pattern, with the fields joined by tabs. Front and back are
// regular expressions, so callers escape "?" and "." and pass ".*" when a face does not matter.
QString card(int pos, int number, const QString& state, const QString& front, const QString& back) {
  return QString("card\t%1\t%2\t%3\t%4\t%5").arg(pos).arg(number).arg(state, front, back);
}

}  // namespace

class FlashReplayTest : public QObject {
  Q_OBJECT
 private slots:
  // One action script covers wrap-around both ways, reveal, both judgements, both sorts, the two
  // options, text size, both colour choosers, grading, printing and close.
  void twelveCardSession() {
    FlashFolder f;
    const Run run = f.replay(
        "back\n"            // from card 1 to card 12
        "next\n"            // and round to card 1
        "reveal\n"
        "correct\n"
        "card 2\n"
        "correct\n"
        "card 3\n"
        "incorrect\n"
        "sort Status\n"     // judged cards first; card 3 stays on show
        "card 1\n"
        "sort Card #\n"
        "option autoreveal on\n"
        "option weight on\n"
        "card 4\n"
        "textsize 16\n"
        "cardcolour\n"
        "chooser 10 20 30 cancel\n"
        "textcolour\n"
        "chooser 0 0 255 apply\n"
        "grade\n"
        "print\n"
        "close\n");
    // Every failure prints the whole run, so the transcript can be read when a pattern does not
    // match.
    QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
    const QString click = "Click here to see answer\\.";
    // In the patterns, "\\\\n" matches a backslash followed by n, so the faces appear in the
    // transcript with their line breaks written as that pair. The revealed back is the answer, two
    // breaks, a rule of 20 underscores and the explanation.
    QVERIFY2(holdsInOrder(run.transcript,
                          {"window\tfrmFlashCard",
                           card(1, 1, "Viewed", "Question 1\\?", click),
                           card(12, 12, "Viewed", "Question 12\\?", click),
                           card(1, 1, "Viewed", "Question 1\\?", click),
                           card(1, 1, "Viewed", "Question 1\\?", "Answer 1\\\\n\\\\n_{20}\\\\nWhy 1\\."),
                           card(1, 1, "_Correct", ".*", ".*"),
                           card(2, 2, "_Correct", ".*", ".*"),
                           card(3, 3, "_Incorrect", ".*", ".*"),
                           // Sorted by status: _Correct 1, 2, _Incorrect 3, then Incomplete 4..11, Viewed 12.
                           card(3, 3, "_Incorrect", ".*", ".*"),
                           card(1, 1, "_Correct", ".*", ".*"),
                           card(1, 1, "_Correct", ".*", ".*"),
                           card(4, 4, "Viewed", "Question Weight : 5 \\(Worth 167 points\\)\\\\n\\\\nQuestion 4\\?",
                                "Answer 4\\\\n.*"),
                           "window\tfrmColorChooser", "colour\tcard\t.*",
                           "window\tfrmChooser2", "colour\ttext\t0,0,255",
                           "window\tfrmGrade",
                           "grade\tAlpha\t2 of 3 correct\\. \\(333 points\\)",
                           "grade\tBeta\t0 of 3 correct\\. \\(0 points\\)",
                           "grade\tPractice\t0 of 6 correct\\. \\(0 points\\)",
                           "score\tRequired Score: 600\tYour Cumulative Score: 333",
                           "message\tFlashcard Printed\tThis Flashcard was successfully sent to the printer\\.",
                           "exit\t0"}),
             qPrintable(run.dump()));
    // Cancel put back the card colour in use (the header's); Apply kept the blue text.
    const Rgb back = f.header.appearance.mainBackground.rgb();
    // The card colour line must give the header's main background as three decimal components,
    // which shows Cancel restored it.
    QVERIFY2(run.transcript.contains(QString("colour\tcard\t%1,%2,%3").arg(int{back.r}).arg(int{back.g}).arg(int{back.b})),
             qPrintable(run.dump()));

    // The log: one record a card, status 1 only for the two judged correct, points as loaded.
    const auto log = readSessionLog(logFilePath(f.folder.str(), "Student"));
    // All twelve cards are logged, judged or not.
    QCOMPARE(log.size(), size_t{12});
    QCOMPARE(log[0].status, AnswerStatus::Correct);
    QCOMPARE(log[1].status, AnswerStatus::Correct);
    QCOMPARE(log[2].status, AnswerStatus::Incorrect);
    // Card 4 was viewed but never judged, and it is logged as Incorrect in the same way as the
    // card judged wrong.
    QCOMPARE(log[3].status, AnswerStatus::Incorrect);
    // Card 6 was never shown, yet it keeps its 166.667 loaded points.
    QVERIFY(std::abs(log[5].points - 166.667f) < 0.01f);
    QCOMPARE(log[6].points, 0.0f);
    // The bank is back as it was, and the page was printed.
    QCOMPARE(bytesOf(f.folder.file("qzqd.dat")), f.bank);
    // No OrigQ.dat may be left behind after close.
    QVERIFY(!std::filesystem::exists(f.folder.file("OrigQ.dat")));
    QCOMPARE(QDir(QString::fromStdString(f.work.str())).entryList({"*.pdf"}).size(), 1);
  }

  // Each script either runs out of actions before a close or asks for something the session cannot
  // do. The run must end with exit code 2, report errors and leave the bank byte for byte as
  // written.
  void actionsThatRunOutOrCannotBeDoneLeaveTheBank() {
    // Card 13 is past the last card, Points is not a sort column, 13 is not an offered text size
    // and sound is not an option. The chooser opened by cardcolour is left without the chooser
    // answer it waits for.
    for (const char* actions : {"next\n", "card 13\nclose\n", "sort Points\nclose\n", "textsize 13\nclose\n",
                                "option sound on\nclose\n", "cardcolour\nclose\n"}) {
      // A fresh folder on each pass keeps one failed run from touching the next.
      FlashFolder f;
      const Run run = f.replay(actions);
      QVERIFY2(run.exitCode == 2, qPrintable(QString(actions) + run.dump()));
      QVERIFY2(!run.errors.isEmpty(), actions);
      QCOMPARE(bytesOf(f.folder.file("qzqd.dat")), f.bank);
      QVERIFY(!std::filesystem::exists(f.folder.file("OrigQ.dat")));
    }
  }

  // A set of fewer than two cards is not an error exit. The program shows the Invalid Test message
  // and exits with 0.
  void setsOfFewerThanTwoCardsAreRefused() {
    for (int count : {0, 1}) {
      FlashFolder f;
      // Resizing to 0 or 1 drops all twelve cards, or all but the first, before the bank is
      // written.
      f.questions.resize(static_cast<size_t>(count));
      const Run run = f.replay("close\n");
      QVERIFY2(run.exitCode == 0, qPrintable(run.dump()));
      QVERIFY2(holdsInOrder(run.transcript, {"message\tInvalid Test\tGenerated Test has less than 2 questions.*",
                                             "exit\t0"}),
               qPrintable(run.dump()));
      QCOMPARE(bytesOf(f.folder.file("qzqd.dat")), f.bank);
      QVERIFY(!std::filesystem::exists(f.folder.file("OrigQ.dat")));
    }
  }

  // Once the header forbids printing, a print action is an error that stops the run with exit code
  // 2.
  void printingNotAllowed() {
    FlashFolder f;
    f.header.printAllowed = "0";
    const Run run = f.replay("print\n");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains("does not allow printing"), qPrintable(run.dump()));
  }
};

QTEST_MAIN(FlashReplayTest)
#include "flash_replay_test.moc"
