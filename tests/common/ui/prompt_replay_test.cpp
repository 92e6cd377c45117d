// The shared prompts in the replay mode: each window opens offscreen, the next action answers it
// through its controls, and the transcript records what was shown and given.
#include <QTest>
#include <fstream>

#include "common/input_operation.h"
#include "support/fakes.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/replay_driver.h"

using namespace quiz;
using namespace quiz::ui;

class PromptReplayTest : public QObject {
  Q_OBJECT
 private slots:
  void actionsAnswerTheWindows() {
    testing::TempFolder work;
    // Lines starting with '#' are skipped. There is one action per window that needs an answer,
    // and the refusal messages take no action. The bare "input" answers empty, "answer no" gives
    // NO in any case, and the blanks around " Green " are dropped. "0.0" is refused for an
    // Integer, and "7 days" is then taken.
    std::ofstream(work.file("actions.txt"), std::ios::binary) << "# answers in order\n"
                                                                 "input\n"
                                                                 "input Ada Lovelace\n"
                                                                 "answer no\n"
                                                                 "answer YES\n"
                                                                 "pick  Green \n"
                                                                 "order 2 1 3\n"
                                                                 "input 0.0\n"
                                                                 "input 7 days\n"
                                                                 "input Line one\n";
    std::string error;
    ReplayDriver replay;
    // start reads the actions and opens the transcript. It fails with a message in error.
    QVERIFY(replay.start(work.file("actions.txt"), work.file("transcript.txt"), &error));
    QtPrompts prompts(replay);
    PromptValues values;
    // The empty answer is refused and the message is shown, then the second input action gives the
    // name.
    QCOMPARE(runInputOperation(prompts, values, "String", "Your name?", "Name"), std::string("Ada Lovelace"));
    QCOMPARE(askYesNo(prompts, values, "End the test?", "End"), std::string("NO"));
    QCOMPARE(askYesNo(prompts, values, "Really?", ""), std::string("YES"));
    // The CR LF at the end of the list text is dropped, as the transcript line shows.
    QCOMPARE(runInputOperation(prompts, values, "List", "Pick one,Red,Green,Blue\r\n", ""), std::string("Green"));
    QCOMPARE(runInputOperation(prompts, values, "Order", "Sort,a,b,c", ""), std::string(" 2 1 3"));
    // Two actions are used here: "0.0" brings "Please enter a numeric value." and then "7 days" is
    // accepted.
    QCOMPARE(runInputOperation(prompts, values, "Integer", "Days?", "Count"), std::string("7 days"));
    QCOMPARE(runInputOperation(prompts, values, "Doc", "Notes", ""), std::string("Line one"));
    // Every action has been used up, so none was skipped or left over.
    QVERIFY(replay.actions().empty());

    std::ifstream in(work.file("transcript.txt"), std::ios::binary);
    const QString transcript = QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    // Each line is tab-separated: the event, then for inputs the kind, the title, the prompt and
    // the answer. Ordering gets its fixed heading as its title, and the Doc entry shows its prompt
    // "Notes" as its title.
    QCOMPARE(transcript,
             QString("input\tString\tName\tYour name?\t\n"
                     "message\tInvalid Entry\tNothing was entered. Please try again.\n"
                     "input\tString\tName\tYour name?\tAda Lovelace\n"
                     "yesno\tEnd\tEnd the test?\tNO\n"
                     "yesno\t\tReally?\tYES\n"
                     "input\tList\t\tPick one,Red,Green,Blue\tGreen\n"
                     "input\tOrder\tPlace these items in order\tSort,a,b,c\t 2 1 3\n"
                     "input\tInteger\tCount\tDays?\t0.0\n"
                     "message\tInvalid Entry\tPlease enter a numeric value.\n"
                     "input\tInteger\tCount\tDays?\t7 days\n"
                     "input\tDoc\tNotes\tNotes\tLine one\n"));
  }

  // A picture entry that this program has no window for shows nothing and ends the input at once
  // with an empty result. (Before, the empty answer was refused again and again until the replay's
  // guard against a repeated message stopped the run.)
  void pictureKindWithoutItsWindowEndsTheInput() {
    testing::TempFolder work;
    std::ofstream(work.file("actions.txt"), std::ios::binary) << "# nothing to answer\n";
    std::string error;
    ReplayDriver replay;
    QVERIFY(replay.start(work.file("actions.txt"), work.file("transcript.txt"), &error));
    // Ending the program throws instead of leaving it. A repeated prompt that the replay stops
    // therefore shows up as a catchable exception inside the loop.
    replay.setEnd([](int code) { throw ProgramEnded{code}; });
    QtPrompts prompts(replay);
    PromptValues values;
    // The earlier value must be replaced by an empty result, not kept.
    values.inputResult = "before";
    for (const char* kind : {"HotSpot", "DragAndDrop"}) {
      try {
        QCOMPARE(runInputOperation(prompts, values, kind, "pic.png,10,10,100,100", ""), std::string());
      } catch (const ProgramEnded&) {
        QFAIL("the input was asked for again and again");
      }
    }
    std::ifstream in(work.file("transcript.txt"), std::ios::binary);
    // No window was shown, so the transcript stays empty.
    QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string());
  }
};

QTEST_MAIN(PromptReplayTest)
#include "prompt_replay_test.moc"
