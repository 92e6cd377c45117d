/*
 * Runs one sitting. load reads the header, counts the questions, sets each question's point value
 * and shows question 1. next, back and review move current_, and saveAnswer and restoreAnswer copy
 * the on-screen state (boxes_, typed_, markBox_) to and from answers_, indexed by question minus
 * one. next also grades and gives feedback. Every end goes through doEndRoutine to finishSitting,
 * which saves the log, runs onend, reports the final score and ends the program. The host draws
 * from view(), and displaySource_ is set only around host calls to tell scripts who asked. In
 * network mode each move writes progress to the student file, and an administrator's DONE seen
 * there ends the sitting.
 */
#include "session/test_session.h"

#include <algorithm>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/student_records.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"
#include "session/question_rules.h"
#include "session/session_log.h"
#include "session/student_status.h"

namespace quiz {

namespace {

constexpr const char* kCrLf = "\r\n";

// Pads to two digits: 7 gives "07" and 12 stays "12".
std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

TestSession::TestSession(TestData& data, Prompts& prompts, Platform& platform, SessionHost& host)
    : data_(data), prompts_(prompts), platform_(platform), host_(host) {}

// reportProgress and finalReport use these to find the student's entry.
void TestSession::setNetworkStudent(const std::string& name, const std::string& password) {
  networkName_ = name;
  networkPassword_ = password;
}

// ---- load -------------------------------------------------------------------------------------

void TestSession::load() {
  firstShown_ = false;
  rerendering_ = false;
  data_.readHeader(folder());
  const int n = data_.countQuestions(folder());
  // With fewer than two questions, endTooFewQuestions takes over and ends through endProgram.
  if (n < 2) endTooFewQuestions();

  // One record per question, at index question minus one; score_ gets one slot for each.
  answers_.assign(static_cast<size_t>(n), AnswerRecord{});
  score_.reset(answers_.size());
  correctCount_ = 0;
  totalPoints_ = grading::effectiveTotalPoints(header().totalPoints);
  const double perQuestion = vb::val(header().timeLimit);
  // The limit is per question, truncated, times the count. "30" with 20 questions gives 600
  // seconds, and "1.5" counts as 1. Zero or non-numeric text means no limit.
  timeLimit_ = perQuestion > 0 ? static_cast<long long>(n) * static_cast<long long>(perQuestion) : 0;

  displaySource_ = "MAIN";
  host_.applyAppearance();
  displaySource_.clear();

  // Runs before showQuestion, so each question's points are set when the first view is built.
  computePointValues();

  current_ = 1;
  backEnabled_ = false;
  nextCaption_ = "Next >";
  showQuestion();
  host_.showWindow();
  running_ = true;
  // The clock starts only after the first question is drawn and the window shown; tick does
  // nothing until then.
  clockRunning_ = true;
  runViewStep("");
  host_.runBlock("test_load");
}

void TestSession::endTooFewQuestions() {
  if (vb::inStr(data_.rulesText(folder()), "<MISSED ONLY>") > 0) {
    const bool reset = prompts_.yesNo(
        std::string("There are less than 2 questions left that you have not answered correctly.") + kCrLf + kCrLf +
            "Would you like to reset all questions?",
        "Not Enough Questions");
    if (reset) {
      host_.setBusy(true);
      // Writes the flags, says whether they were written and ends through the restore.
      data_.missedQuestionReset();
    }
  } else {
    prompts_.information(kTooFewQuestionsMessage, kInvalidTestTitle);
  }
  if (!isNetwork()) data_.endOfSessionRestore();
  endProgram(platform_, 0);
}

void TestSession::computePointValues() {
  // One pass of large reads over the sitting's file, deciphering only each record's weight; a
  // record the pass could not give is read on its own, with the retry prompt.
  std::vector<int> levels(answers_.size(), 0);
  std::vector<bool> weighed(levels.size(), false);
  const RecordFile file(TestData::fileIn(folder(), kQuestionFile), layout::question::kLength);
  // Records are numbered from 1; any beyond the counted questions are ignored.
  file.scan([&](size_t n, std::string_view record) {
    if (n < 1 || n > levels.size()) return;
    levels[n - 1] = rules::weightLevel(cipher::decipher(getField(record, layout::question::kWeight)));
    weighed[n - 1] = true;
  });
  for (size_t i = 0; i < levels.size(); ++i) {
    if (weighed[i]) continue;
    // This replaces data_.current(). load's later showQuestion reads the current question again.
    data_.readQuestion(folder(), static_cast<int>(i + 1));  // retries with its prompt
    levels[i] = rules::weightLevel(data_.current().weight);
  }
  const auto values = grading::pointValues(totalPoints_, levels);
  // pointValues is indexed by level, so a level-3 question gets values[3].
  for (size_t i = 0; i < levels.size(); ++i) answers_[i].points = values[static_cast<size_t>(levels[i])];
}

// ---- the question on screen -------------------------------------------------------------------

void TestSession::showQuestion() {
  data_.readQuestion(folder(), current_);
  const QuestionRecord& q = data_.current();
  // facts_ caches what the current question implies; next, grade and view read it rather than
  // working it out again.
  facts_.typed = rules::isTypedAnswer(q);
  facts_.level = rules::weightLevel(q.weight);
  facts_.prompt = rules::promptText(q, header().bestNPrompt);
  facts_.required = rules::requiredSelections(q, header().bestNPrompt);
  facts_.text = data_.resolveText(q.text);
  host_.drawQuestion();
  // Runs after drawQuestion, so the controls take the saved ticks, mark and typed text.
  restoreAnswer();
  firstShown_ = true;
}

void TestSession::runViewStep(const std::string& source) {
  displaySource_ = source;
  host_.runViewStep();
  displaySource_.clear();
}

void TestSession::saveAnswer() {
  AnswerRecord& a = answer();
  // Capped at 32767, the largest value the int16 log field holds.
  a.visits = std::min(a.visits + 1, 32767);
  a.marked = markBox_;
  // Widths match the log fields: 20 characters for savedAt, 90 for answerText.
  a.savedAt = vb::left(host_.timeOfDayText(), 20);
  a.choices = boxes_;
  // A choice question leaves any stored answerText as it was.
  if (facts_.typed) a.answerText = vb::left(typed_, 90);
  // Zero-padded to six from the right: id "42" gives "000042", and a longer id keeps its last six
  // characters.
  lastAnsweredId_ = vb::right("000000" + data_.current().id, 6);
  lastAnsweredNumber_ = current_;
}

void TestSession::restoreAnswer() {
  const AnswerRecord& a = answer();
  typed_.clear();
  markBox_ = a.marked;
  // While boxes_ is replaced, a clickChoice call stores the tick as given instead of clearing the
  // other boxes.
  singleSelectionSuspended_ = true;
  boxes_ = a.choices;
  singleSelectionSuspended_ = false;
  // The typed text is cleared first and then set to the saved text, trimmed, or "" when none was
  // saved.
  typed_ = vb::trim(a.answerText.value_or(""));
}

void TestSession::clickChoice(int index, bool ticked) {
  if (index < 0 || index >= 8) return;
  const auto i = static_cast<size_t>(index);
  // A click in single selection always ticks, even with ticked false. Clicking B while A is ticked
  // leaves only B ticked.
  if (facts_.required == 1 && !singleSelectionSuspended_) {
    // Single selection: the clicked box stays ticked and the others clear.
    boxes_.fill(false);
    boxes_[i] = true;
    return;
  }
  boxes_[i] = ticked;
}

void TestSession::setTypedAnswer(const std::string& text) { typed_ = text; }

void TestSession::setMarkBox(bool ticked) { markBox_ = ticked; }

void TestSession::setCurrent(int n) {
  // A number outside 1..count is ignored.
  if (n >= 1 && n <= questionCount()) current_ = n;
}

// ---- navigation -------------------------------------------------------------------------------

void TestSession::next() {
  if (current_ < 1) return;  // not loaded
  const int n = questionCount();
  const int ticked = static_cast<int>(std::count(boxes_.begin(), boxes_.end(), true));
  // Typed answers and marked questions skip both selection checks.
  const bool gateSkipped = facts_.typed || markBox_;
  const bool nothingChosen = !gateSkipped && ticked == 0;
  // A required count of 0 accepts any number. With 2 required, 3 ticks are refused.
  const bool wrongCount = facts_.required != 0 && !gateSkipped && ticked != facts_.required;
  // Next stays on this question at the last question, or when this is the target of the
  // end-of-sitting review. That review leaves reviewTarget_ set, so Submit there ends the sitting.
  const bool movesOn = current_ != n && current_ != reviewTarget_;
  // The administrator sees the question the student moves to (the same one when Next is refused
  // or ends the sitting).
  if (isNetwork())
    reportProgress(!nothingChosen && !wrongCount && movesOn ? (returnPoint_ != 0 ? returnPoint_ : current_ + 1)
                                                            : current_);
  if (nothingChosen) {
    std::string message = "Please select a choice";
    if (header().allowMarking == "1")
      message += ", or check the Mark Question box, which will allow you to review this question later.";
    prompts_.information(message, "No Choice Selected");
    return;
  }
  if (wrongCount) {
    prompts_.information("Please select " + std::to_string(facts_.required) + " choices.", "Alert");
    return;
  }

  // The answer is saved before grading, because grade writes its status into the same record.
  saveAnswer();
  grade();

  if (movesOn) {
    // A return point set by review() brings the student back to where they were.
    if (returnPoint_ != 0) {
      current_ = returnPoint_;
      returnPoint_ = 0;
    } else {
      ++current_;
    }
    // onselectquestion runs after current_ has changed and before the new question is read and
    // drawn.
    host_.runBlock("onselectquestion");
    showQuestion();
    nextCaption_ = current_ == n ? "Finish" : "Next >";
    backEnabled_ = true;
    runViewStep("cmdNext");
    return;
  }
  if (current_ != n) current_ = n;  // submitted from the end-of-sitting review
  doEndRoutine();
}

void TestSession::back() {
  if (current_ < 1) return;  // not loaded
  // Progress is reported even at question 1, where it names the current question.
  if (isNetwork()) reportProgress(current_ > 1 ? current_ - 1 : current_);
  // Back cancels any pending return to a question from review().
  returnPoint_ = 0;
  if (current_ <= 1) return;
  saveAnswer();
  --current_;
  host_.runBlock("onselectquestion");
  showQuestion();
  nextCaption_ = "Next >";
  backEnabled_ = current_ != 1;
  runViewStep("cmdBack");
}

bool TestSession::reviewable() const {
  if (vb::equalsIgnoreCase(reviewMode_, "full")) return true;
  // Outside "full" mode, only questions up to the current one count. With current_ 5 and only
  // question 7 marked, nothing is reviewable.
  const auto upTo = static_cast<size_t>(std::clamp(current_, 0, questionCount()));
  return std::any_of(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(upTo),
                     [](const AnswerRecord& a) { return a.marked; });
}

std::vector<MarkedRow> TestSession::markedRows() const {
  std::vector<MarkedRow> rows;
  const bool all = vb::equalsIgnoreCase(reviewMode_, "full");
  for (size_t i = 0; i < answers_.size(); ++i) {
    const AnswerRecord& a = answers_[i];
    if (!a.marked && !all) continue;
    MarkedRow row;
    row.question = static_cast<int>(i + 1);
    row.label = "Question " + std::to_string(i + 1);
    std::string letters;
    for (size_t c = 0; c < a.choices.size(); ++c)
      if (a.choices[c]) letters += std::string(1, static_cast<char>('A' + c)) + " ";
    // Ticked choices take precedence over typed text. A and C give "Selected: A C ".
    if (!letters.empty())
      row.answer = "Selected: " + letters;
    else if (a.answerText)
      row.answer = "Answer: " + vb::trim(*a.answerText);
    else
      row.answer = "Selected: N/A";
    rows.push_back(std::move(row));
  }
  return rows;
}

void TestSession::review() {
  reviewTarget_ = 0;
  if (!reviewable()) {
    prompts_.information("You have not marked any questions for review.", "Review Questions");
    return;
  }
  const ReviewChoice choice = host_.showMarkedQuestions(MarkedListForm::Cancel, markedRows());
  if (choice.kind == ReviewChoice::Kind::EndTest) {
    // End Test from the Review button unmarks questions 1..current_ and stays on the current
    // question.
    for (int i = 0; i < current_; ++i) answers_[static_cast<size_t>(i)].marked = false;
    reviewTarget_ = 0;
  } else if (choice.kind == ReviewChoice::Kind::Question && choice.question >= 1 &&
             choice.question <= questionCount()) {
    reviewTarget_ = choice.question;
  }
  if (reviewTarget_ == 0) return;
  // The return point sends Submit back here; while it is set, view disables Review.
  returnPoint_ = current_;
  current_ = reviewTarget_;
  reviewTarget_ = 0;
  showQuestion();
  // Cleared after showQuestion restored it, so the submitted answer is graded with feedback and
  // not taken as marked.
  markBox_ = false;
  nextCaption_ = "Submit";
  backEnabled_ = true;
  runViewStep("");
}

void TestSession::requestEnd() {
  if (confirmExit_ && !prompts_.yesNo("Are you sure you want to end now?", "End")) return;
  doEndRoutine();
}

// ---- grading ----------------------------------------------------------------------------------

void TestSession::grade() {
  QuestionRecord& q = data_.current();
  AnswerRecord& a = answer();
  // The earlier status lets updateScore correct the count of correct answers on a re-grade.
  const AnswerStatus before = a.status;
  AnswerStatus status;
  if (facts_.typed) {
    // options[0] holds the typed key; any positive match result counts as correct.
    status = grading::typedAnswerMatches(typed_, q.options[0]) > 0 ? AnswerStatus::Correct : AnswerStatus::Incorrect;
  } else {
    status = grading::gradeChoices(q.correct, boxes_);
    // partialValue is set only for a partial result; other results leave it as it was.
    if (status == AnswerStatus::Partial) a.partialValue = vb::left(q.partialCredit, 10);
  }
  a.status = status;
  lastGradedStatus_ = static_cast<int>(status);
  updateScore(static_cast<size_t>(current_ - 1), before);

  if (header().isEnterprise()) {
    q.lastCorrect = status == AnswerStatus::Correct ? "1" : "0";
    data_.writeQuestion(folder(), current_);  // a failed write leaves the flag as it was
  }

  const float score = score_.total();
  // onscore blocks are chosen from the total that includes this grade.
  for (size_t line : grading::onScoreBlocks(host_.testScriptLines(), score))
    host_.runScriptLinesAt(line, "end onscore");

  giveFeedback(status);
}

void TestSession::updateScore(size_t index, AnswerStatus before) {
  const AnswerRecord& a = answers_[index];
  // Re-grading a correct answer as incorrect takes one off the count, and grading it correct again
  // adds it back.
  if (before == AnswerStatus::Correct) --correctCount_;
  if (a.status == AnswerStatus::Correct) ++correctCount_;
  score_.set(index, grading::contribution(a));
  const long long shown = shownScore();
  scoreShown_ = true;
  scoreText_ = grading::scoreText(shown, totalPoints_);
  scoreBarWidth_ = grading::scoreBarWidth(shown, totalPoints_);
}

long long TestSession::shownScore() const {
  return grading::shownScore(score_.total(), correctCount_ == answers_.size(), totalPoints_);
}

void TestSession::playSound(const char* file) {
  const std::string path = TestData::fileIn(folder(), file);
  // A sound file that is missing, or is a directory, is skipped.
  if (paths::exists(path) && !paths::isDirectory(path)) platform_.playSound(path);
}

void TestSession::giveFeedback(AnswerStatus status) {
  host_.beforeFeedback();
  // beforeFeedback runs in every case, but a marked question gets no sound and no feedback.
  if (markBox_) return;
  const QuestionRecord& q = data_.current();
  const TestHeader& h = header();
  const auto message = [&](const char* verdict, bool hideHidden) {
    return std::string(verdict) + kCrLf + kCrLf + "The correct answer(s) are:" + kCrLf + kCrLf +
           rules::correctAnswersText(q, hideHidden) + kCrLf + data_.resolveText(q.explanation);
  };
  if (status != AnswerStatus::Correct) {
    // A wrong answer to an unscored question (level 0) gets nothing. A correct answer gets
    // feedback at any level.
    if (facts_.level != 0) {
      if (h.incorrectSound == "1") playSound("Wrong.wav");
      if (h.incorrectMessage == "1")
        host_.showFeedback(message("You have answered incorrectly.", true), false);
      else
        host_.runQuestionBlock("onincorrect");
    }
  } else {
    if (h.correctSound == "1") playSound("Correct.wav");
    if (h.correctMessage == "1")
      host_.showFeedback(message("You have answered correctly.", false), true);
    else
      host_.runQuestionBlock("oncorrect");
  }
  playSound("nex.wav");
}

bool TestSession::doOnShowAnswers() { return host_.runQuestionBlock("onshowanswers"); }

void TestSession::showAnswers() {
  host_.setBusy(true);
  // The onshowanswers block can switch off the default of filling in the answer.
  if (!doOnShowAnswers()) {
    const QuestionRecord& q = data_.current();
    if (facts_.typed) {
      // The answer as the student would type it, so that it is graded as a right answer.
      typed_ = grading::firstReadableAnswer(q.options[0]);
    } else {
      // Each option is ticked exactly when val of its correct flag is non-zero.
      for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i] = vb::val(q.correct[i]) != 0;
    }
  }
  host_.setBusy(false);
}

// ---- clock ------------------------------------------------------------------------------------

void TestSession::tick() {
  if (!clockRunning_) return;
  ++totalSeconds_;
  // Rolls over like a clock: 0:59:59 becomes 1:00:00.
  if (seconds_ == 59) {
    seconds_ = 0;
    if (++minutes_ == 60) {
      minutes_ = 0;
      ++hours_;
    }
  } else {
    ++seconds_;
  }
  // Hours are not padded, as in "1:05:09".
  clockText_ = std::to_string(hours_) + ":" + twoDigits(minutes_) + ":" + twoDigits(seconds_);
  // timeOver_ makes the expiry message and the end happen only once.
  if (timeLimit_ <= 0 || timeOver_ || totalSeconds_ < timeLimit_) return;
  timeOver_ = true;
  host_.timeLimitReached();
  prompts_.information(std::string("Time has expired!") + kCrLf + kCrLf + "Your test will be graded and submitted.",
                       "Time Expired");
  doEndRoutine();
}

// ---- the end ----------------------------------------------------------------------------------

void TestSession::doEndRoutine() {
  // ending_ is set when finishSitting starts, so a later call here does nothing.
  if (ending_) return;  // an end already under way (for example "end" inside the onend block)
  // After a time-out or an administrator's end, the review list is skipped and the sitting
  // finishes.
  if (!timeOver_ && !administratorEnded_) {
    reviewTarget_ = 0;
    if (reviewable()) {
      const ReviewChoice choice = host_.showMarkedQuestions(MarkedListForm::EndTest, markedRows());
      if (choice.kind == ReviewChoice::Kind::EndTest) {
        for (int i = 0; i < current_; ++i) answers_[static_cast<size_t>(i)].marked = false;
      } else if (choice.kind == ReviewChoice::Kind::Question && choice.question >= 1 &&
                 choice.question <= questionCount()) {
        reviewTarget_ = choice.question;
      }
      // A time-out while the list was open has ended the sitting already.
      if (reviewTarget_ != 0) {
        // reviewTarget_ stays set, so next() sees current_ equal to it and ends the sitting on
        // Submit. Back is hidden for this last answer.
        current_ = reviewTarget_;
        showQuestion();
        markBox_ = false;
        backHidden_ = true;
        nextCaption_ = "Submit";
        runViewStep("");
        return;
      }
    }
  }
  finishSitting();
}

void TestSession::finishSitting() {
  // Set first, so an end requested from onend or a progress report does not start the end again.
  ending_ = true;
  clockRunning_ = false;
  if (header().showScoreReport == "1") host_.showScoreReport();
  host_.setBusy(true);
  // The log is written before onend runs and before the final report.
  doSaveLog();
  host_.setBusy(false);
  host_.runBlock("onend");
  if (!isNetwork()) {
    host_.setBusy(true);
    data_.endOfSessionRestore();
  }
  finalReport();
  host_.setBusy(false);
  endProgram(platform_, 0);
}

void TestSession::doSaveLog() {
  while (true) {
    // The count is read again on each try, and the log gets one record per question counted then.
    const auto count = static_cast<size_t>(data_.countQuestions(folder()));
    if (writeSessionLog(logFilePath(folder(), logName()), answers_, count)) return;
    // Retries until the write succeeds; the prompt offers no way to give up.
    prompts_.information(kLogRetryMessage, kLogRetryTitle);
  }
}

void TestSession::reportProgress(int question) {
  const std::string file = TestData::fileIn(folder(), kStudentFile);
  while (true) {
    // Failed asks and tries again, Done ends the sitting, and Written or NoEntry just return.
    switch (student_status::reportProgress(file, networkName_, networkPassword_, question)) {
      case student_status::Outcome::Failed:
        prompts_.information(kStudentSyncMessage, kStudentSyncTitle);
        continue;
      case student_status::Outcome::Done:
        prompts_.information(std::string("Your test administrator has ended this test.") + kCrLf + kCrLf +
                                 "Your score will now be calculated and submitted.",
                             "Test Ended");
        // This makes doEndRoutine skip the review list.
        administratorEnded_ = true;
        doEndRoutine();
        return;
      default:
        return;
    }
  }
}

void TestSession::finalReport() {
  const std::string file = TestData::fileIn(folder(), kStudentFile);
  // Repeats only while the result is Failed; NoEntry ends the loop.
  while (student_status::reportFinal(file, networkName_, networkPassword_, score_.total()) ==
         student_status::Outcome::Failed)
    prompts_.information(kStudentSyncMessage, kStudentSyncTitle);
}

// ---- view -------------------------------------------------------------------------------------

SessionView TestSession::view() const {
  const TestHeader& h = header();
  const QuestionRecord& q = data_.current();
  SessionView v;
  v.testTitle = h.appearance.title;
  v.number = current_;
  v.count = questionCount();
  v.counterText = std::to_string(current_) + " of " + std::to_string(v.count);
  v.prompt = facts_.prompt;
  v.objective = q.category;
  v.questionText = facts_.text;
  // Before a question is loaded current_ is out of range, and pointsText stays empty.
  if (current_ >= 1 && current_ <= v.count)
    v.pointsText = vb::trim(grading::singleText(answers_[static_cast<size_t>(current_ - 1)].points));
  v.weightText = q.weight;
  v.requiredSelections = facts_.required;
  v.typedAnswer = facts_.typed;
  v.typedText = typed_;
  for (size_t i = 0; i < v.choices.size(); ++i) {
    // An option shows only on a choice question and only when its text is non-empty.
    v.choices[i].visible = !facts_.typed && !q.options[i].empty();
    v.choices[i].ticked = boxes_[i];
    v.choices[i].text = q.options[i];
  }
  const bool marking = h.allowMarking != "0";
  v.markVisible = marking;
  v.markTicked = markBox_;
  v.reviewVisible = marking;
  // Review is disabled while a return point from review() is pending.
  v.reviewEnabled = returnPoint_ == 0;
  v.backVisible = h.allowBack != "0" && !backHidden_;
  v.backEnabled = backEnabled_;
  v.nextCaption = nextCaption_;
  // Next is the default button except on typed-answer questions.
  v.nextIsDefault = !facts_.typed;
  v.endVisible = h.allowEnd != "0";
  v.showAnswersVisible = h.showAnswers != "0";
  v.explanationVisible = h.showAnswers == "1" && !vb::trim(q.explanation).empty();
  // The exhibit is hidden when empty or when its text ends in "NONE".
  v.exhibitVisible = !q.exhibit.empty() && vb::right(q.exhibit, 4) != "NONE";
  v.helpVisible = !h.helpText.empty();
  v.printVisible = h.printAllowed == "1";
  v.scoreVisible = h.showScore != "0";
  v.scoreText = scoreText_;
  v.scoreBarWidth = scoreBarWidth_;
  // The clock shows only when a time limit is set.
  v.clockVisible = timeLimit_ > 0;
  v.clockText = clockText_;
  return v;
}

}  // namespace quiz
