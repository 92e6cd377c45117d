#pragma once
// One sitting of a test: the answer to every question, navigation (Next, Back, Review, End),
// grading and the running score, the clock and time limit, the marked-questions list, the end of
// the sitting (score report, result log, onend, administered status, restore) and the view of
// the current question that the main window shows. The window forwards its clicks here and draws
// what view() says; the script engine reaches the sitting through the same methods.
#include <array>
#include <string>
#include <vector>

#include "common/host.h"
#include "common/test_data.h"
#include "session/answer_record.h"
#include "session/grading.h"
#include "session/session_host.h"

namespace quiz {

// A sitting (or flashcard set) needs at least two questions.
inline constexpr const char* kTooFewQuestionsMessage =
    "Generated Test has less than 2 questions, and will therefore now be ended (valid tests must have 2 or "
    "more questions).";
inline constexpr const char* kInvalidTestTitle = "Invalid Test";

struct ChoiceView {
  bool visible = false;  // the option has a text
  bool ticked = false;
  std::string text;      // the option text as stored
};

// Everything the main window shows of the sitting; the window adds no logic of its own.
struct SessionView {
  std::string testTitle;
  int number = 0;             // the question on screen, 1-based
  int count = 0;              // questions in the sitting
  std::string counterText;    // lblQCounter: "3 of 10"
  std::string prompt;         // lblQuestionPrompt
  std::string objective;      // lblObjective: the question's category
  std::string questionText;   // resolved question text (before any prefix)
  std::string pointsText;     // hidden Label1: the question's point value
  std::string weightText;     // hidden Label2: its weight level
  int requiredSelections = 0;
  bool typedAnswer = false;   // the typed-answer box is wanted (the view step decides on showing)
  std::string typedText;
  std::array<ChoiceView, 8> choices{};  // boxes A..H (all hidden for a typed answer)
  bool markVisible = false, markTicked = false;
  bool reviewVisible = false, reviewEnabled = false;
  bool backVisible = false, backEnabled = false;
  std::string nextCaption;    // "Next >", "Finish" or "Submit"
  bool nextIsDefault = true;  // not while the typed-answer box is wanted
  bool endVisible = false, showAnswersVisible = false, explanationVisible = false,
       exhibitVisible = false, helpVisible = false, printVisible = false;
  bool scoreVisible = false;
  std::string scoreText;      // lblScore: "Score" until the first grading, then "Score: 850/1000"
  int scoreBarWidth = 0;      // twips
  bool clockVisible = false;
  std::string clockText;      // lblElapsedData: "00:00:00" until the first tick, then "0:05:09"
};

class TestSession {
 public:
  TestSession(TestData& data, Prompts& prompts, Platform& platform, SessionHost& host);

  // The signed-in student of administered delivery (name and password as typed at login).
  void setNetworkStudent(const std::string& name, const std::string& password);
  // The sitting's student name ("" until the score report sets "Student"), which scripts read.
  const std::string& studentName() const { return studentName_; }
  void setStudentName(const std::string& name) { studentName_ = name; }
  // The result log is named after the signed-in student of administered delivery when there is
  // one (students sharing a test folder each keep their own log), else after the student name.
  void setLogName(const std::string& name) { logName_ = name; }
  const std::string& logName() const { return logName_.empty() ? studentName_ : logName_; }

  // Window load: checks the sitting, computes the point values and shows question 1. Ends the
  // program when the sitting has fewer than two questions.
  void load();

  // The answer controls.
  void clickChoice(int index, bool ticked);  // index 0..7 = A..H
  void setTypedAnswer(const std::string& text);
  void setMarkBox(bool ticked);

  // The buttons.
  void next();
  void back();
  void review();
  void requestEnd();
  void showAnswers();
  // Runs the question's onshowanswers block; true when it switched the default response off.
  bool doOnShowAnswers();
  // The one-second clock.
  void tick();
  // The fixed end of the sitting. Returns only when the student picks a question from the
  // end-of-sitting review list; otherwise the program ends.
  void doEndRoutine();
  // Writes the result log, asking to try again while it fails.
  void doSaveLog();
  // Administered delivery: reports the question number and ends the sitting when the
  // administrator has set DONE.
  void doNetStuff() { reportProgress(current_); }

  SessionView view() const;
  std::vector<MarkedRow> markedRows() const;

  int current() const { return current_; }
  // Script jumps (jumpto.q.number, jumpto.q.qid); a number outside 1..N is ignored.
  void setCurrent(int n);
  int questionCount() const { return static_cast<int>(answers_.size()); }
  std::vector<AnswerRecord>& answers() { return answers_; }
  const std::vector<AnswerRecord>& answers() const { return answers_; }
  float runningScore() const { return score_.total(); }
  // The whole-number score as shown, and the total it is shown against.
  long long shownScore() const;
  long long totalPoints() const { return totalPoints_; }
  int reviewTarget() const { return reviewTarget_; }
  int returnPoint() const { return returnPoint_; }
  bool timeOver() const { return timeOver_; }
  bool running() const { return running_; }
  long long totalSeconds() const { return totalSeconds_; }
  std::string clockText() const { return clockText_; }
  int lastGradedStatus() const { return lastGradedStatus_; }
  const std::string& lastAnsweredId() const { return lastAnsweredId_; }
  int lastAnsweredNumber() const { return lastAnsweredNumber_; }
  const std::string& displaySource() const { return displaySource_; }
  void setDisplaySource(const std::string& source) { displaySource_ = source; }
  void setReviewMode(const std::string& mode) { reviewMode_ = mode; }
  const std::string& reviewMode() const { return reviewMode_; }
  // app.confirmexit off clears it; End then does not ask.
  void setConfirmExit(bool ask) { confirmExit_ = ask; }
  bool confirmExit() const { return confirmExit_; }
  bool rerendering() const { return rerendering_; }
  void setRerendering(bool on) { rerendering_ = on; }
  bool firstShown() const { return firstShown_; }

 private:
  const TestHeader& header() const { return data_.header(); }
  bool isNetwork() const { return data_.header().isNetwork(); }
  const std::string& folder() const { return data_.testFolder(); }
  AnswerRecord& answer() { return answers_[static_cast<size_t>(current_ - 1)]; }

  [[noreturn]] void endTooFewQuestions();
  void computePointValues();
  void showQuestion();
  void runViewStep(const std::string& source);
  void saveAnswer();
  void restoreAnswer();
  void grade();
  void updateScore(size_t index, AnswerStatus before);
  void giveFeedback(AnswerStatus status);
  void playSound(const char* file);
  bool reviewable() const;
  [[noreturn]] void finishSitting();
  void finalReport();
  // The administrator's progress text "q-" + question; ends the sitting when they set DONE.
  void reportProgress(int question);

  TestData& data_;
  Prompts& prompts_;
  Platform& platform_;
  SessionHost& host_;

  std::string studentName_, logName_;
  std::string networkName_, networkPassword_;

  int current_ = 0;
  std::vector<AnswerRecord> answers_;
  grading::RunningScore score_;
  size_t correctCount_ = 0;  // answers with status 1 (the perfect-score rule)
  long long totalPoints_ = 1000;
  int reviewTarget_ = 0;
  int returnPoint_ = 0;
  int seconds_ = 0, minutes_ = 0, hours_ = 0;
  long long totalSeconds_ = 0;
  long long timeLimit_ = 0;  // seconds for the whole sitting; 0 = none
  bool clockRunning_ = false;
  bool timeOver_ = false;
  bool administratorEnded_ = false;
  bool ending_ = false;
  int lastGradedStatus_ = -99;
  bool confirmExit_ = true;
  std::string displaySource_;
  std::string reviewMode_;
  bool running_ = false;
  bool firstShown_ = false;
  bool rerendering_ = false;
  std::string lastAnsweredId_;
  int lastAnsweredNumber_ = 0;

  // The answer controls as the student has set them.
  std::array<bool, 8> boxes_{};
  std::string typed_;
  bool markBox_ = false;
  bool singleSelectionSuspended_ = false;

  // What the window shows beyond the question.
  std::string nextCaption_ = "Next >";
  bool backEnabled_ = false;
  bool backHidden_ = false;  // the end-of-sitting review hides Back
  bool scoreShown_ = false;  // lblScore holds a score
  std::string scoreText_ = "Score";
  int scoreBarWidth_ = 0;
  std::string clockText_ = "00:00:00";

  // Worked out when the current question is read.
  struct QuestionFacts {
    std::string prompt, text;
    int required = 0;
    bool typed = false;
    int level = 0;
  } facts_;
};

}  // namespace quiz
