/*
 * Answers the script engine's questions about the clock, the sitting, the questions and the result
 * documents, and carries out the commands the engine hands over. window_ is null until the main
 * window opens; every query then falls back to an empty text, zero, or facts with no sitting, and
 * window-bound commands do nothing. command() tries the engine's core commands first, then the
 * window commands, and only then its own switch, stopping at the first that handles the statement.
 * Shuffle modes, rules text and the student's password are kept here for the preparation and the
 * end of the sitting.
 */
#include "examrun/ui/script_host_qt.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <vector>

#include "common/vbtext.h"
#include "common/student_records.h"
#include "session/student_status.h"
#include "session/test_session.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/page_fetch.h"
#include "results/category_documents.h"
#include "results/question_documents.h"
#include "results/report_hooks.h"
#include "results/sitting.h"
#include "script/property_statements.h"
#include "script/script_engine.h"
#include "script/script_commands.h"
#include "script/appearance_keys.h"
#include "common/ui/dialog_settings.h"
#include "script/window_commands.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

namespace {

// rfind from position 0 can only match at the start, so this is a prefix test on already lowered
// text.
bool startsWith(const std::string& lowered, std::string_view prefix) { return lowered.rfind(prefix, 0) == 0; }

// The text after a command word of n characters, as the statement holds it.
std::string restAfter(const std::string& text, size_t n) { return text.size() > n ? text.substr(n) : std::string(); }

// The radio button opt(i) of the main window.
QRadioButton* optionButton(frmMain& window, int index) {
  // Every option button is named "opt"; they are told apart by their "index" property, and nullptr
  // means none has it.
  for (QRadioButton* o : window.findChildren<QRadioButton*>("opt"))
    if (o->property("index").toInt() == index) return o;
  return nullptr;
}

}  // namespace

// Without an engine the text comes back unchanged.
std::string ExamrunScriptHost::evaluate(const std::string& text) { return engine_ ? engine_->evaluateText(text) : text; }

// ---- the clock ------------------------------------------------------------------------------------

std::string ExamrunScriptHost::dateText() {
  // The system locale's short format, so the text follows the machine's settings.
  return fromQs(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

script::DateOrder ExamrunScriptHost::dateOrder() {
  // The order comes from the locale's short date pattern, not from a formatted date.
  return script::dateOrderOf(fromQs(QLocale::system().dateFormat(QLocale::ShortFormat)));
}

std::string ExamrunScriptHost::timeText() {
  return fromQs(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
}

// ---- the sitting ----------------------------------------------------------------------------------

std::string ExamrunScriptHost::sessionText(script::SessionText which) {
  using script::SessionText;
  const TestHeader& h = data_.header();
  // s is null before the main window opens; the session cases then return an empty text or a fixed
  // default.
  TestSession* s = window_ ? &window_->session() : nullptr;
  switch (which) {
    case SessionText::StudentName: return s ? s->studentName() : std::string();
    case SessionText::StudentPassword: return studentPassword_;
    case SessionText::TestTitle: return h.appearance.title;
    case SessionText::TotalPoints: return h.totalPoints;
    case SessionText::PassingScore: return h.passingScore;
    case SessionText::CurrentQid: return window_ ? data_.current().id : std::string();
    case SessionText::LastAnsweredQid: return s ? s->lastAnsweredId() : std::string();
    case SessionText::ElapsedTime: return s ? s->view().clockText : std::string("00:00:00");
    case SessionText::ListChoice: return promptValues_.inputResult;
    case SessionText::SelectedOption:
      if (window_)
        for (int i = 0; i < 9; ++i)
          if (QRadioButton* o = optionButton(*window_, i); o && o->isChecked()) return fromQs(o->text());
      return {};
    // Without a main window the explanation is the text of the document window.
    case SessionText::ExplanationText: return window_ ? window_->explanationText() : windows_.documentText();
    case SessionText::CorrectText: return window_ ? window_->lastCorrectFeedback() : std::string();
    case SessionText::IncorrectText: return window_ ? window_->lastIncorrectFeedback() : std::string();
    case SessionText::InstructionsText: return h.helpText;
    case SessionText::BrowserSource: return windows_.browserSource();
    case SessionText::ScoreReportSummary: return results::summaryReportText();
  }
  return {};
}

double ExamrunScriptHost::score() { return window_ ? static_cast<double>(window_->session().runningScore()) : 0.0; }

int ExamrunScriptHost::questionCount() { return window_ ? window_->session().questionCount() : 0; }

script::AnswerProgress ExamrunScriptHost::progress() {
  script::AnswerProgress p;
  if (!window_) return p;
  // Only records visited at least once count as answered; correct ones are counted among those.
  for (const AnswerRecord& a : window_->session().answers()) {
    if (a.visits == 0) continue;
    ++p.answered;
    if (a.status == AnswerStatus::Correct) ++p.correct;
  }
  return p;
}

int ExamrunScriptHost::lastAnsweredNumber() { return window_ ? window_->session().lastAnsweredNumber() : 0; }

script::QuestionFacts ExamrunScriptHost::question(int index) {
  script::QuestionFacts f;
  // kOnScreenQuestion asks for the question now shown; any other value is a 1-based question
  // number.
  const bool onScreen = index == script::kOnScreenQuestion;
  int number = 0;
  QuestionRecord q;
  if (onScreen) {
    if (!window_) return f;  // before the sitting no question is on screen
    number = window_->session().current();
    q = data_.current();
  } else {
    // Before the sitting the count comes from the test folder; a number outside 1 to count returns
    // the facts untouched.
    const int count = window_ ? window_->session().questionCount() : data_.countQuestions(data_.testFolder());
    if (index < 1 || index > count) return f;
    number = index;
    q = data_.readQuestionCopy(index);
  }
  f.exists = true;
  f.number = number;
  f.id = q.id;
  f.category = q.category;
  f.weight = q.weight;
  f.text = data_.resolveText(q.text);
  f.explanation = data_.resolveText(q.explanation);
  // Eight choices; a choice is correct only when its flag is exactly "1".
  for (size_t i = 0; i < 8; ++i) {
    f.choices[i] = q.options[i];
    f.correct[i] = q.correct[i] == "1";
  }
  // Answer facts exist only during the sitting; answers are 0-based, so question 3 reads
  // answers[2].
  if (window_ && number >= 1 && number <= window_->session().questionCount()) {
    const AnswerRecord& a = window_->session().answers()[static_cast<size_t>(number - 1)];
    f.answerStatus = static_cast<int>(a.status);
    f.studentAnswer = results::studentAnswer(q, a);
    f.views = a.visits;
    f.points = static_cast<double>(a.points);
  }
  return f;
}

std::string ExamrunScriptHost::resultDocument(script::ResultDocument which) {
  // Before the main window opens there is no sitting yet: the documents of one without questions.
  std::vector<AnswerRecord> none;
  const std::vector<QuestionRecord> questions =
      window_ ? results::loadSittingQuestions(prompts_, data_.testFolder(), results::kConnectionRetry)
              : std::vector<QuestionRecord>{};
  results::Sitting sitting(questions, window_ ? window_->session().answers() : none,
                           [this](const std::string& t) { return data_.resolveText(t); });
  using script::ResultDocument;
  using results::CategoryScoreForm;
  switch (which) {
    case ResultDocument::AllQuestions: return results::questionListText(sitting, false);
    case ResultDocument::AllQuestionsXml: return results::questionElementsXml(sitting, false);
    case ResultDocument::MissedQuestions: return results::questionListText(sitting, true);
    case ResultDocument::MissedQuestionsXml: return results::questionElementsXml(sitting, true);
    case ResultDocument::CategoryScoresFlat: return results::categoryScores(sitting, CategoryScoreForm::Flat);
    case ResultDocument::CategoryScoresColumn: return results::categoryScores(sitting, CategoryScoreForm::Column);
    case ResultDocument::CategoryScoresXml: return results::categoryScores(sitting, CategoryScoreForm::Xml);
    case ResultDocument::CompleteListHtml: return results::questionTableHtml(sitting, false);
    case ResultDocument::IncorrectListHtml: return results::questionTableHtml(sitting, true);
    case ResultDocument::CategoryStandardHtml: return results::standardCategoryHtml(sitting);
    case ResultDocument::CategoryStandardText: return results::standardCategoryText(sitting);
  }
  return {};
}

std::string ExamrunScriptHost::categoryPoints(const std::string& name) {
  // "0" before the sitting.
  if (!window_) return "0";
  // Its own retry prompt while the sitting's question file cannot be read.
  const std::vector<QuestionRecord> questions =
      results::loadSittingQuestions(prompts_, data_.testFolder(), results::kCategoryPointsRetry);
  const results::Sitting sitting(questions, window_->session().answers());
  return results::categoryPoints(sitting, name);
}

std::string ExamrunScriptHost::questionScriptText() { return window_ ? data_.current().script : std::string(); }

// ---- commands ---------------------------------------------------------------------------------------

std::string ExamrunScriptHost::readProperty(const std::string& text) {
  // The property text is substituted through evaluate, so script variables inside it are expanded
  // first.
  return script::readProperty(text, [this](const std::string& t) { return evaluate(t); }, propertyWindows_);
}

void ExamrunScriptHost::command(script::CommandKind kind, std::string& text) {
  // Files, sounds, programs and waits need no window: the core carries them out.
  if (engine_ && script::runCoreCommand(*engine_, kind, text)) return;
  // Documents, pictures, pages, printing, mail and display settings.
  if (engine_ && script::runWindowCommand(*engine_, kind, text, windows_)) return;
  using script::CommandKind;
  // Trimmed and lowercased, used only to tell command.end from command.endhard.
  const std::string lowered = vb::lcase(vb::trim(text));
  switch (kind) {
    case CommandKind::End:
      if (window_) window_->session().doEndRoutine();
      return;
    case CommandKind::EndApp: endApp();
    case CommandKind::CommandDot:
      if (lowered == "command.end") {
        if (window_) window_->session().doEndRoutine();
      } else if (lowered == "command.endhard") {
        endApp();
      }
      return;
    case CommandKind::JumpToNumber:
      if (window_) {
        // The first 15 characters are skipped; the rest is substituted, trimmed and turned into a
        // whole number.
        const std::string rest = vb::trim(evaluate(restAfter(text, 15)));
        window_->session().setCurrent(vb::toInt(vb::intPart(vb::val(rest))));
      }
      return;
    case CommandKind::JumpToQid:
      if (window_) {
        const int n = data_.findQuestionById(vb::trim(evaluate(restAfter(text, 12))));
        // A zero or negative result from findQuestionById means no match, and the question stays
        // as it is.
        if (n > 0) window_->session().setCurrent(n);
      }
      return;
    case CommandKind::Session: sessionCommand(text); return;
    case CommandKind::SetProperty:
    case CommandKind::DoMethod: {
      const auto substitute = [this](const std::string& t) { return evaluate(t); };
      // Both forms share the same substitution and the same window table.
      if (kind == CommandKind::SetProperty) script::runSetProperty(text, substitute, propertyWindows_, prompts_);
      else script::runDoMethod(text, substitute, propertyWindows_, prompts_);
      return;
    }
    case CommandKind::Move: {
      // "<window>.move left, top, width, height": the window's slot; test.move places the main
      // window at once. A statement that names no window of the table does nothing.
      const auto move = script::readMoveStatement(text, [this](std::string_view t) { return evaluate(std::string(t)); });
      if (!move) return;
      // The placement is kept in its slot only when a placement table is registered; slot 1 is the
      // main window, which also moves at once.
      if (WindowPlacements* table = dialogSettings().placements) table->slot(move->slot) = move->placement;
      if (move->slot == 1 && window_) window_->moveByScript(move->placement);
      return;
    }
    default: return;  // the other commands are carried out by later work on the windows
  }
}

void ExamrunScriptHost::sessionCommand(const std::string& text) {
  // Only the prefix test uses the lowered copy; the rest is cut from the original, so its case is
  // kept. Each cut length is its prefix's length, for example 22 for "session.setrulesscript".
  const std::string lowered = vb::lcase(text);
  if (startsWith(lowered, "session.setrulesscript")) {
    rulesText_ = vb::trim(evaluate(restAfter(text, 22)));
  } else if (startsWith(lowered, "session.setquestionshufflemode")) {
    questionShuffleMode_ = vb::trim(evaluate(restAfter(text, 30)));
  } else if (startsWith(lowered, "session.setmultioptionshufflemode")) {
    // Not substituted, but lowercased, so "On" later matches the "on" the display block checks.
    optionShuffleMode_ = vb::lcase(vb::trim(restAfter(text, 33)));
  }
}

void ExamrunScriptHost::endApp() {
  // Outside administered delivery the hard end is the end-of-session restore; an administered
  // sitting records the score and DONE for the signed-in student and ends.
  if (!data_.header().isNetwork()) data_.endOfSessionRestore();
  const std::string file = TestData::fileIn(data_.testFolder(), kStudentFile);
  // Tries again after each message until the report no longer fails.
  while (student_status::reportFinal(file, studentName_, studentPassword_, static_cast<float>(score())) ==
         student_status::Outcome::Failed)
    prompts_.information(kStudentSyncMessage, kStudentSyncTitle);
  endProgram(platform_, 0);
}

void ExamrunScriptHost::afterStatement(const std::string& statement) {
  // Runs the closing work after each statement; nothing happens without an engine.
  if (engine_) script::runClosingWork(*engine_, statement, windows_);
}

void ExamrunScriptHost::click(const std::string& target) {
  if (!window_) return;
  // Maps the script's words to button object names; the match is exact and case-sensitive.
  static const std::pair<const char*, const char*> kButtons[] = {
      {"print", "cmdPrint"}, {"help", "cmdHelp"},     {"hint", "cmdExplanation"}, {"show", "cmdShowAnswers"},
      {"end", "cmdExit"},    {"review", "cmdReview"}, {"qbutton", "cmdShowExhibit"},
  };
  for (const auto& [word, name] : kButtons) {
    if (target != word) continue;
    if (QPushButton* b = window_->button(name)) b->click();
    return;
  }
  if (target == "mark") {
    if (QCheckBox* box = window_->markBox()) box->click();
    return;
  }
  // Only "option" followed by one letter is accepted: "optionc" gives 'c' - 'a' = 2, the button
  // whose index is 2.
  if (target.size() == 7 && startsWith(target, "option")) {
    // Turned on as a click turns it on: the question's onclickoption block runs.
    if (QRadioButton* o = optionButton(*window_, target[6] - 'a')) o->click();
  }
}

void ExamrunScriptHost::navigate(script::Navigation direction) {
  if (!window_) return;
  // Only Next and Back press a button; any other direction does nothing.
  const char* name = direction == script::Navigation::Next ? "cmdNext" : direction == script::Navigation::Back ? "cmdBack" : nullptr;
  if (!name) return;
  if (QPushButton* b = window_->button(name)) b->click();
}

script::FetchedPage ExamrunScriptHost::fetchPage(const std::string& address) { return fetchWebPage(address); }

}  // namespace quiz::ui
