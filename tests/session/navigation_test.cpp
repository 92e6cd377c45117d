/*
 * Tests moving through a sitting question by question: loading, the checks Next makes before it
 * accepts a question, Back, the marked-question review, jumps made from script blocks, and Show
 * Answers. Later sections check grading while the sitting runs, feedback texts and sounds, onscore
 * blocks, enterprise flags and the clock with its time limit. Each case starts a TestSession
 * through the fixture. It then reads results from view(), answers(), the fake host's call list and
 * the prompts shown.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "common/paths.h"
#include "session/test_session.h"
#include "session_fixture.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using testing::choiceQuestion;
using testing::choiceQuestions;
using testing::typedQuestion;

// Adds nothing to SittingTest; start, answer and the fakes come from there.
class Navigation : public testing::SittingTest {};

// Builds the folder by hand instead of calling start, so the whole load sequence is visible. The
// order is appearance, drawing question 1, showing the window, the view and then the test_load
// block.
TEST_F(Navigation, LoadShowsQuestionOneInOrder) {
  testing::writeHeader(dir.file("Test.dat"), header);
  testing::writeQuestions(dir.file("qzqd.dat"), choiceQuestions(3));
  testing::writeQuestions(dir.file("OrigQ.dat"), choiceQuestions(3));
  data.setFolders(dir.str(), "");
  TestSession s(data, prompts, platform, host);
  host.session = &s;
  s.load();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"appearance MAIN", "draw 1", "show window", "view ",
                                                  "block test_load"}));
  const SessionView v = s.view();
  EXPECT_EQ(v.counterText, "1 of 3");
  EXPECT_EQ(v.nextCaption, "Next >");
  // On question 1, Back is shown but disabled.
  EXPECT_TRUE(v.backVisible);
  EXPECT_FALSE(v.backEnabled);
  EXPECT_EQ(v.prompt, "Mark the best choice.");
  EXPECT_EQ(v.objective, "Cat Q1");
  EXPECT_EQ(v.questionText, "Text of Q1");
  EXPECT_EQ(v.scoreText, "Score");
  // Before any tick the clock shows two hour digits, while the running clock shows one (see
  // ClockTexts).
  EXPECT_EQ(v.clockText, "00:00:00");
  EXPECT_FALSE(v.clockVisible);
  EXPECT_TRUE(v.choices[3].visible);
  EXPECT_FALSE(v.choices[4].visible);
  EXPECT_FALSE(v.exhibitVisible);
  EXPECT_TRUE(v.explanationVisible);
  // Three scored questions share 1000 points at 333.33334 each, shown as "333.3333" with seven
  // significant digits.
  EXPECT_FLOAT_EQ(s.answers()[0].points, 1000.0f / 3.0f);
  EXPECT_EQ(v.pointsText, "333.3333");
}

// One row per Next attempt: the question's correct letters, the header's bestN and marking
// settings, the boxes ticked and the mark box. An empty title means Next must accept the question.
struct GateCase {
  const char* name;
  std::string correct;   // correct letters of the question
  std::string bestN;
  std::string allowMarking;
  std::string ticked;
  bool mark;
  std::string title;     // "" = accepted
  std::string message;
};
class Gate : public testing::SittingTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, NextRefusesOrAccepts) {
  const GateCase& c = GetParam();
  header.bestNPrompt = c.bestN;
  header.allowMarking = c.allowMarking;
  start({choiceQuestion("1", c.correct), choiceQuestion("2", "A")});
  // Each letter becomes a box index, with A as 0.
  for (char l : c.ticked) session->clickChoice(l - 'A', true);
  session->setMarkBox(c.mark);
  session->next();
  if (c.title.empty()) {
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(session->current(), 2);
    EXPECT_EQ(session->answers()[0].visits, 1);
  } else {
    // A refusal shows exactly one message, stays on question 1 and makes no host call.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, c.title);
    EXPECT_EQ(prompts.shown[0].message, c.message);
    EXPECT_EQ(session->current(), 1);
    EXPECT_EQ(session->answers()[0].visits, 0);  // nothing saved or graded
    EXPECT_TRUE(host.calls.empty());
  }
}

// The refusal text used when marking is allowed. With allowMarking "0", the part about the Mark
// Question box is left out.
const char* kNoChoice = "Please select a choice, or check the Mark Question box, which will allow you to review this question later.";

// "best 3 of 3" ticks A, B and D: the check only counts boxes, so a wrong box still passes and is
// graded later. A ticked mark box skips both the empty check and the count check, and bestN "0"
// accepts any number of ticks.
INSTANTIATE_TEST_SUITE_P(
    Table, Gate,
    ::testing::Values(GateCase{"nothing ticked", "A", "1", "1", "", false, "No Choice Selected", kNoChoice},
                      GateCase{"nothing, no marking", "A", "1", "0", "", false, "No Choice Selected",
                               "Please select a choice"},
                      GateCase{"marked, nothing ticked", "A", "1", "1", "", true, "", ""},
                      GateCase{"best 3 of 2", "ABC", "1", "1", "AB", false, "Alert", "Please select 3 choices."},
                      GateCase{"best 3 of 3", "ABC", "1", "1", "ABD", false, "", ""},
                      GateCase{"marked skips the count", "ABC", "1", "1", "A", true, "", ""},
                      GateCase{"all correct, any number", "ABC", "0", "1", "A", false, "", ""}),
    quiz::testing::byName);

// A typed question moves on with an empty answer: it is graded Incorrect and stores "" rather than
// no answer. Next is not the default button on a typed question.
TEST_F(Navigation, TypedAnswerIsNeverRefusedForAnEmptyAnswer) {
  start({typedQuestion("1", "Paris"), choiceQuestion("2", "A")});
  EXPECT_TRUE(session->view().typedAnswer);
  EXPECT_FALSE(session->view().nextIsDefault);
  session->next();
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(session->current(), 2);
  EXPECT_EQ(session->answers()[0].status, AnswerStatus::Incorrect);
  EXPECT_EQ(session->answers()[0].answerText, std::optional<std::string>(""));
}

// Next grades the question, runs its verdict block, then onselectquestion, draws the new question
// and refreshes the view with the button's name.
TEST_F(Navigation, NextMovesOnBackSavesWithoutGrading) {
  start(choiceQuestions(3));
  answer("A");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"question block oncorrect", "block onselectquestion", "draw 2",
                                                  "view cmdNext"}));
  SessionView v = session->view();
  EXPECT_EQ(v.counterText, "2 of 3");
  EXPECT_TRUE(v.backEnabled);
  answer("B");
  v = session->view();
  // On the last question Next reads Finish.
  EXPECT_EQ(v.nextCaption, "Finish");
  EXPECT_EQ(session->answers()[1].status, AnswerStatus::Incorrect);

  // Back from 3: saves 3's ticks, does not grade, restores 2's answer.
  host.calls.clear();
  session->clickChoice(0, true);
  session->back();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"block onselectquestion", "draw 2", "view cmdBack"}));
  // Back counted a visit for question 3 and kept its tick. Its status stays Incorrect because Back
  // does not grade.
  EXPECT_EQ(session->answers()[2].visits, 1);
  EXPECT_EQ(session->answers()[2].status, AnswerStatus::Incorrect);
  EXPECT_TRUE(session->answers()[2].choices[0]);
  v = session->view();
  EXPECT_EQ(v.nextCaption, "Next >");
  EXPECT_TRUE(v.choices[1].ticked);
  EXPECT_FALSE(v.choices[0].ticked);
  session->back();
  EXPECT_FALSE(session->view().backEnabled);
  host.calls.clear();
  session->back();  // on question 1 nothing happens
  EXPECT_TRUE(host.calls.empty());
  // Question 2 has two visits, one from Next and one from Back leaving it. The Back pressed on
  // question 1 added nothing.
  EXPECT_EQ(session->answers()[0].visits, 1);
  EXPECT_EQ(session->answers()[1].visits, 2);
}

// Question 1 needs one selection, so ticking C clears A, and clicking an already ticked box does
// not untick it. Question 2 has two correct letters, so its boxes tick and untick on their own.
TEST_F(Navigation, SingleSelectionKeepsOneBoxAndRestoreKeepsSavedTicks) {
  start({choiceQuestion("1", "B"), choiceQuestion("2", "AC", "5", "1")});
  session->clickChoice(0, true);
  session->clickChoice(2, true);
  session->clickChoice(2, false);  // a click on the ticked box leaves it ticked
  auto v = session->view();
  EXPECT_EQ(v.requiredSelections, 1);
  EXPECT_FALSE(v.choices[0].ticked);
  EXPECT_TRUE(v.choices[2].ticked);
  session->next();
  session->clickChoice(0, true);
  session->clickChoice(2, true);
  session->clickChoice(2, false);
  v = session->view();
  EXPECT_TRUE(v.choices[0].ticked);
  EXPECT_FALSE(v.choices[2].ticked);
}

// Among the first eleven questions only question 7 is marked, and the review called from question
// 12 picks it.
TEST_F(Navigation, ReviewFromTheMiddleReturnsToWhereItWasCalled) {
  start(choiceQuestions(12));
  for (int i = 1; i <= 11; ++i) {
    session->setMarkBox(i == 7);
    answer("A");
  }
  ASSERT_EQ(session->current(), 12);
  host.reviewChoices.push_back(ReviewChoice::pick(7));
  host.calls.clear();
  session->review();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"marked list cancel-form", "draw 7", "view "}));
  ASSERT_EQ(host.reviewRows.size(), 1u);
  ASSERT_EQ(host.reviewRows[0].size(), 1u);
  EXPECT_EQ(host.reviewRows[0][0].label, "Question 7");
  EXPECT_EQ(host.reviewRows[0][0].answer, "Selected: A ");
  // While answering a picked question, Next reads Submit, the mark box is cleared and Review is
  // off. returnPoint holds question 12 to come back to.
  SessionView v = session->view();
  EXPECT_EQ(v.nextCaption, "Submit");
  EXPECT_FALSE(v.markTicked);  // the Mark Question box is cleared
  EXPECT_FALSE(v.reviewEnabled);
  EXPECT_EQ(session->returnPoint(), 12);
  answer("");  // A is still ticked from the saved answer
  // Submitting returns to where the review was called, where Finish and Review come back.
  EXPECT_EQ(session->current(), 12);
  EXPECT_FALSE(session->answers()[6].marked);
  EXPECT_EQ(session->view().nextCaption, "Finish");
  EXPECT_TRUE(session->view().reviewEnabled);
}

// With nothing marked, review only shows a message. After question 1 is marked, a cancelled list
// leaves the student on question 2 with a return point of 0.
TEST_F(Navigation, ReviewWithNothingMarkedOrCancelled) {
  start(choiceQuestions(3));
  session->review();
  ASSERT_EQ(messages(), (std::vector<std::string>{"Review Questions: You have not marked any questions for review."}));
  session->setMarkBox(true);
  answer("");
  host.calls.clear();
  session->review();  // cancelled
  EXPECT_EQ(host.calls, (std::vector<std::string>{"marked list cancel-form"}));
  EXPECT_EQ(session->current(), 2);
  EXPECT_EQ(session->returnPoint(), 0);
}

// Review mode is upper case here. A typed answer shows trimmed after "Answer:", and a typed
// question never visited shows "Selected: N/A" like an empty choice.
TEST_F(Navigation, FullReviewModeListsEveryQuestionWithItsAnswer) {
  start({choiceQuestion("1", "AC"), typedQuestion("2", "Paris"), typedQuestion("3", "x"), choiceQuestion("4", "A")});
  answer("AC");
  session->setTypedAnswer("Paris ");
  session->next();
  session->setReviewMode("FULL");
  session->review();
  ASSERT_EQ(host.reviewRows.size(), 1u);
  const auto& rows = host.reviewRows[0];
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].answer, "Selected: A C ");
  EXPECT_EQ(rows[1].answer, "Answer: Paris");
  EXPECT_EQ(rows[2].answer, "Selected: N/A");
  EXPECT_EQ(rows[3].label, "Question 4");
}

// The onselectquestion block moves to question 4 and the out-of-range 99 is dropped, so question 4
// is the only one drawn.
TEST_F(Navigation, OnSelectQuestionMayJump) {
  start(choiceQuestions(5));
  host.onBlock = [&](const std::string& block) {
    if (block == "onselectquestion") {
      session->setCurrent(4);
      session->setCurrent(99);  // ignored
    }
  };
  answer("A");
  EXPECT_EQ(session->current(), 4);
  EXPECT_EQ(host.callsStartingWith("draw"), (std::vector<std::string>{"draw 4"}));
}

// Show Answers unticks the wrong box and ticks each correct one without saving or grading. It is
// wrapped in busy and normal around the question's onshowanswers block.
TEST_F(Navigation, ShowAnswersTicksTheCorrectBoxesOrFillsTheKey) {
  start({choiceQuestion("1", "BD"), typedQuestion("2", "$Par\r\nParis")});
  session->clickChoice(0, true);
  session->showAnswers();
  SessionView v = session->view();
  EXPECT_FALSE(v.choices[0].ticked);
  EXPECT_TRUE(v.choices[1].ticked);
  EXPECT_TRUE(v.choices[3].ticked);
  EXPECT_EQ(session->answers()[0].visits, 0);  // nothing saved
  EXPECT_EQ(host.calls, (std::vector<std::string>{"busy", "question block onshowanswers", "normal"}));
  session->next();
  session->showAnswers();
  // The key's first answer as a student types it, so that it is graded right.
  EXPECT_EQ(session->view().typedText, "Par");
  // With host.suppressQuestionBlocks set, Show Answers leaves the typed text as the student typed
  // it.
  host.suppressQuestionBlocks = true;
  session->setTypedAnswer("mine");
  session->showAnswers();
  EXPECT_EQ(session->view().typedText, "mine");
}

// ---- grading inside the sitting ---------------------------------------------------------------

TEST_F(Navigation, PartialCreditAndRunningScore) {
  // Five level-5 questions of 1000 points: 200 each.
  std::vector<QuestionRecord> qs;
  for (int i = 1; i <= 5; ++i) qs.push_back(choiceQuestion(std::to_string(i), "AC"));
  // Question 2 gets partial-credit level 6 (factor 1.0), while question 1 is graded at level 3
  // (0.5), as its partialValue shows. bestN "0" lets one box out of two be accepted.
  qs[1].partialCredit = "6";
  header.bestNPrompt = "0";
  start(qs);
  answer("A");  // partial, level 3: 100
  EXPECT_EQ(session->answers()[0].status, AnswerStatus::Partial);
  EXPECT_EQ(session->answers()[0].partialValue, std::optional<std::string>("3"));
  EXPECT_EQ(session->view().scoreText, "Score: 100/1000");
  // 100 of 1000 times 1330 gives a bar of 133.
  EXPECT_EQ(session->view().scoreBarWidth, 133);
  answer("C");  // partial, level 6: the whole 200
  EXPECT_EQ(session->view().scoreText, "Score: 300/1000");
  answer("AB");  // incorrect
  answer("AC");  // correct
  EXPECT_FLOAT_EQ(session->runningScore(), 500.0f);
  // Going back and correcting an answer corrects the score.
  for (int i = 0; i < 4; ++i) session->back();
  ASSERT_EQ(session->current(), 1);
  // Adding C to the saved A makes question 1 correct, so its 100 becomes 200 and the total 600.
  // lastGradedStatus reports 1 for that Correct.
  session->clickChoice(2, true);
  session->next();
  EXPECT_EQ(session->answers()[0].status, AnswerStatus::Correct);
  EXPECT_EQ(session->view().scoreText, "Score: 600/1000");
  EXPECT_EQ(session->lastGradedStatus(), 1);
}

// Three questions of 333.33334 sum just below 1000 in float, yet the finished sitting shows
// 1000/1000. Regrading question 2 through Back and Next does not change that.
TEST_F(Navigation, PerfectSittingShowsTheTotal) {
  start(choiceQuestions(3));
  answer("A");
  answer("A");
  session->back();
  session->next();  // graded again, still correct
  EXPECT_EQ(session->current(), 3);
  host.calls.clear();
  EXPECT_THROW(answer("A"), ProgramEnded);
  EXPECT_EQ(session->view().scoreText, "Score: 1000/1000");
}

// Weights 12 and -3 count as level 0, like weight 0, so question 3 is the only scored question and
// gets all 1000 points. Question 1's prompt is empty because it is unscored.
TEST_F(Navigation, WeightsOutOfRangeCountAsUnscored) {
  std::vector<QuestionRecord> qs = {choiceQuestion("1", "A", "12"), choiceQuestion("2", "A", "-3"),
                                    choiceQuestion("3", "A", "5"), choiceQuestion("4", "A", "0")};
  header.incorrectMessage = "1";
  start(qs);
  EXPECT_EQ(session->answers()[0].points, 0.0f);
  EXPECT_EQ(session->answers()[1].points, 0.0f);
  EXPECT_EQ(session->answers()[2].points, 1000.0f);
  EXPECT_EQ(session->view().prompt, "");
  // A wrong answer to an unscored question gets neither the incorrect message nor a verdict block.
  answer("B");  // wrong on an unscored question: no feedback
  EXPECT_TRUE(host.callsStartingWith("feedback").empty());
  EXPECT_TRUE(host.callsStartingWith("question block").empty());
}

TEST_F(Navigation, FeedbackMessagesSoundsAndBlocks) {
  header.incorrectMessage = "1";
  header.correctMessage = "1";
  header.incorrectSound = "1";
  header.correctSound = "1";
  // The sound files are written into the test folder. A wrong answer plays Wrong.wav, then nex.wav
  // for the move.
  for (const char* f : {"Wrong.wav", "correct.WAV", "nex.wav"}) paths::writeFileAtomic(dir.file(f), "RIFF");
  QuestionRecord typed = typedQuestion("3", "Paris\r\n#HIDDEN\r\n@france");
  typed.explanation = "The capital.";
  start({choiceQuestion("1", "AC"), choiceQuestion("2", "B", "0"), typed, choiceQuestion("4", "A", "0"),
         choiceQuestion("5", "A"), choiceQuestion("6", "A")});
  session->clickChoice(0, true);
  session->clickChoice(1, true);
  session->next();  // incorrect
  ASSERT_EQ(host.feedbackTexts.size(), 1u);
  // Incorrect feedback is the verdict, the correct answers and the question's explanation,
  // separated by blank lines.
  EXPECT_EQ(host.feedbackTexts[0],
            "You have answered incorrectly.\r\n\r\nThe correct answer(s) are:\r\n\r\n(A) Option A\r\n(C) Option "
            "C\r\n\r\nBecause.");
  EXPECT_EQ(platform.sounds, (std::vector<std::string>{dir.file("Wrong.wav"), dir.file("nex.wav")}));

  platform.sounds.clear();
  answer("A");  // unscored and wrong: no feedback, but the move sound
  EXPECT_EQ(host.feedbackTexts.size(), 1u);
  EXPECT_EQ(platform.sounds, (std::vector<std::string>{dir.file("nex.wav")}));

  platform.sounds.clear();
  session->setTypedAnswer("Lyon");
  session->next();  // incorrect typed: the key is cut before #HIDDEN
  ASSERT_EQ(host.feedbackTexts.size(), 2u);
  EXPECT_EQ(host.feedbackTexts[1],
            "You have answered incorrectly.\r\n\r\nThe correct answer(s) are:\r\n\r\n\"Paris\"\r\n\r\nThe capital.");

  // An unscored question answered right still gets the correct feedback, unlike one answered
  // wrong.
  answer("A");  // unscored and right: the correct feedback
  ASSERT_EQ(host.feedbackTexts.size(), 3u);
  EXPECT_EQ(host.feedbackTexts[2],
            "You have answered correctly.\r\n\r\nThe correct answer(s) are:\r\n\r\n(A) Option A\r\n\r\nBecause.");
  EXPECT_EQ(host.callsStartingWith("feedback").back(), "feedback correct");

  platform.sounds.clear();
  host.calls.clear();
  session->setMarkBox(true);
  // A marked question is graded, but feedback and every sound, the move sound included, are
  // skipped.
  answer("B");  // marked: graded, no feedback, no sound
  EXPECT_TRUE(platform.sounds.empty());
  EXPECT_TRUE(host.callsStartingWith("feedback").empty());
  EXPECT_EQ(session->answers()[4].status, AnswerStatus::Incorrect);
  EXPECT_TRUE(session->answers()[4].marked);
}

// With both messages off, the question block named for the verdict runs instead.
TEST_F(Navigation, WithoutMessagesTheQuestionBlocksRun) {
  start(choiceQuestions(3));
  answer("B");
  answer("A");
  EXPECT_EQ(host.callsStartingWith("question block"),
            (std::vector<std::string>{"question block onincorrect", "question block oncorrect"}));
}

TEST_F(Navigation, OnScoreBlocksAreCheckedAfterEveryGrading) {
  host.scriptLines = {"onscore > 400", "message high", "end onscore", "onscore < 1", "end onscore"};
  start(choiceQuestions(2));
  answer("B");
  EXPECT_EQ(host.callsStartingWith("lines"), (std::vector<std::string>{"lines 3 to end onscore"}));
  host.calls.clear();
  session->back();
  answer("A");
  EXPECT_EQ(host.callsStartingWith("lines"), (std::vector<std::string>{"lines 0 to end onscore"}));
}

// The flag goes into the sitting file qzqd.dat while the sitting is still running.
TEST_F(Navigation, EnterpriseWritesTheLastCorrectFlagIntoTheSittingFile) {
  header.deliveryMode = "ENTERPRISE";
  start(choiceQuestions(3));
  answer("A");
  answer("B");
  TestData reader(prompts, platform);
  reader.setFolders(dir.str(), "");
  EXPECT_EQ(reader.readQuestionCopy(1).lastCorrect, "1");
  EXPECT_EQ(reader.readQuestionCopy(2).lastCorrect, "0");
  EXPECT_EQ(reader.readQuestionCopy(1).text, "Text of Q1");  // the rest of the record is kept
}

// ---- clock -------------------------------------------------------------------------------------

TEST_F(Navigation, ClockTexts) {
  start(choiceQuestions(2));
  // Ticks add up across rows, one second each, and the running clock shows hours without a leading
  // zero: 545 seconds is 0:09:05 and 36061 is 10:01:01.
  const std::vector<std::pair<int, std::string>> table = {{1, "0:00:01"}, {59, "0:00:59"}, {60, "0:01:00"}, {545, "0:09:05"},
                                                          {3600, "1:00:00"}, {36061, "10:01:01"}};
  int done = 0;
  for (const auto& [seconds, text] : table) {
    while (done < seconds) {
      session->tick();
      ++done;
    }
    EXPECT_EQ(session->view().clockText, text) << seconds;
  }
  EXPECT_EQ(session->totalSeconds(), 36061);
  EXPECT_FALSE(session->timeOver());
}

// A limit of "60" with 20 questions ends the sitting on tick 1200 (60 × 20): 1199 ticks leave
// time, and the next one ends it. Question 1 is marked, yet no review list opens on a timeout.
TEST_F(Navigation, TimeLimitEndsTheSittingWithoutTheReviewList) {
  header.timeLimit = "60";
  start(choiceQuestions(20));
  EXPECT_TRUE(session->view().clockVisible);
  session->setMarkBox(true);
  answer("");
  for (int i = 0; i < 1199; ++i) session->tick();
  EXPECT_FALSE(session->timeOver());
  EXPECT_THROW(session->tick(), ProgramEnded);
  EXPECT_TRUE(session->timeOver());
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Time Expired: Time has expired!\r\n\r\nYour test will be graded and submitted."}));
  EXPECT_TRUE(host.callsStartingWith("marked list").empty());
  EXPECT_TRUE(host.called("block onend"));
  // Ticks after the end do not count, so the total stays at 1200.
  session->tick();  // the clock has stopped
  EXPECT_EQ(session->totalSeconds(), 1200);
}

// A limit of "1" with two questions lasts two ticks. The second tick comes from inside the
// correct-answer feedback window and ends the sitting there, before the move to question 2, with
// the time-expired message as the only prompt.
TEST_F(Navigation, TimeOutInsideTheFeedbackWindowEndsThere) {
  header.timeLimit = "1";
  header.correctMessage = "1";
  start(choiceQuestions(2));
  session->tick();
  host.onFeedback = [&] { session->tick(); };
  EXPECT_THROW(answer("A"), ProgramEnded);
  EXPECT_EQ(session->current(), 1);
  EXPECT_EQ(prompts.shown.size(), 1u);
}

}  // namespace
}  // namespace quiz
