#pragma once
// What a sitting needs from its windows and from the script engine. The main test window (and in
// tests a recording fake) implements it; the session model calls it at the fixed points of the
// sitting and never draws or runs script itself.
#include <cstddef>
#include <string>
#include <vector>

namespace quiz {

// The two forms of the marked-questions window.
enum class MarkedListForm {
  Cancel,   // from the Review button: "Cancel" leaves the sitting as it was
  EndTest,  // at the end of the sitting: "End Test" goes on to grading
};

// One row of the marked-questions list: "Question 7" and what has been answered so far.
struct MarkedRow {
  int question = 0;
  std::string label;   // "Question 7"
  std::string answer;  // "Selected: A C ", "Answer: Paris" or "Selected: N/A"
};

// What the student did in the marked-questions window.
struct ReviewChoice {
  enum class Kind { Cancel, Question, EndTest };
  Kind kind = Kind::Cancel;
  int question = 0;  // for Kind::Question
  static ReviewChoice cancel() { return {}; }
  static ReviewChoice endTest() { return {Kind::EndTest, 0}; }
  static ReviewChoice pick(int n) { return {Kind::Question, n}; }
};

class SessionHost {
 public:
  virtual ~SessionHost() = default;

  // Load: the header's appearance, centring and the script's initialize keys on the main window
  // (the session's displaySource reads "MAIN" meanwhile).
  virtual void applyAppearance() = 0;
  // Shows the main window once the first question is drawn.
  virtual void showWindow() = 0;
  // Draws the current question from the session's view (runs the question's display block and
  // the test's onshowquestion block on the way).
  virtual void drawQuestion() = 0;
  // The question's view step (onview); the session's displaySource tells who asked.
  virtual void runViewStep() = 0;

  // Runs a block of the test script by its header ("onselectquestion", "onend", "test_load").
  virtual void runBlock(const std::string& header) = 0;
  // Runs a block of the current question's script ("oncorrect", "onincorrect", "onshowanswers");
  // true when the block switched the default response off.
  virtual bool runQuestionBlock(const std::string& header) = 0;
  // The test script's lines, and running the lines after line index up to the end line (the
  // onscore blocks, whose header carries a condition).
  virtual const std::vector<std::string>& testScriptLines() = 0;
  virtual void runScriptLinesAt(size_t headerIndex, const std::string& endLine) = 0;

  // The feedback window with its text, modally; it runs the question's oncorrect or onincorrect
  // block itself.
  virtual void showFeedback(const std::string& text, bool correct) = 0;
  // The marked-questions window, modally, with these rows.
  virtual ReviewChoice showMarkedQuestions(MarkedListForm form, const std::vector<MarkedRow>& rows) = 0;
  // The score report window, modally.
  virtual void showScoreReport() = 0;

  // The time of day in the platform's short time text (for the answer's savedAt).
  virtual std::string timeOfDayText() = 0;
  // Hourglass pointer on or off.
  virtual void setBusy(bool busy) = 0;
  // Before a graded answer's feedback: the question area's embedded browser is hidden.
  virtual void beforeFeedback() {}
  // The time limit was reached (scripts read it as the clock label's tool tip "TEST OVER").
  virtual void timeLimitReached() {}
};

}  // namespace quiz
