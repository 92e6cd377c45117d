#pragma once
// What the script engine needs from the program around it: the shared prompts, files, the clock,
// randomness, the sitting's values behind the built-in names, and the windows (commands, property
// access, button presses). The session window answers it in the program; tests use a recording
// fake. The engine itself never touches a window.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/host.h"
#include "common/random.h"
#include "common/input_operation.h"

namespace quiz::script {

// The statement families that act on windows, files, printing, mail and programs. The engine
// recognises them in its dispatch order and hands the statement text over; the host may rewrite
// the text (a statement substituted as a whole), which the if handling and the runners then see.
enum class CommandKind {
  SetProperty,   // "setproperty"
  File,          // "file."
  Display,       // "display"
  Play,          // "play"
  JumpToNumber,  // "jumpto.q.number"
  JumpToQid,     // "jumpto.q.qid"
  Refresh,       // "refresh"
  SplashImage,   // "splashimage"
  End,           // "end"
  Print,         // "print"
  Save,          // "save"
  VSave,         // "vsave"
  MailFile,      // "mailfile", "email.mailfile"
  MailText,      // "mailtext", "email.mailtext"
  EndApp,        // "endapp"
  Session,       // "session."
  Shell,         // "shell "
  TestQ,         // "test.q."
  Move,          // "<window>.move"
  CommandLine,   // "command "
  RunWait,       // "runwait"
  Pause,         // "pause"
  DoMethod,      // "domethod"
  CommandDot,    // "command." (other than showmessage and click, which the engine runs)
};
const char* commandKindName(CommandKind kind);

// Texts of the sitting and its windows behind the built-in names.
enum class SessionText {
  StudentName,         // "" when none (the engine shows "Student" then)
  StudentPassword,
  TestTitle,
  TotalPoints,         // header field as the script sees it
  PassingScore,
  CurrentQid,          // id of the question on screen
  LastAnsweredQid,
  ElapsedTime,         // the elapsed-time caption
  ListChoice,          // the entry chosen in the last list prompt
  SelectedOption,      // caption of the option button that is on
  ExplanationText,     // texts last shown by the windows
  CorrectText,
  IncorrectText,
  BrowserSource,
  InstructionsText,
  ScoreReportSummary,
};

// The results documents the $Q. and $score. names expose.
enum class ResultDocument {
  AllQuestions, AllQuestionsXml, MissedQuestions, MissedQuestionsXml,
  CategoryScoresFlat, CategoryScoresColumn, CategoryScoresXml,
  CompleteListHtml, IncorrectListHtml, CategoryStandardHtml, CategoryStandardText,
};

// What the $Q. names read of one question.
struct QuestionFacts {
  bool exists = false;
  int number = 0;
  std::string id, category, weight;
  std::string text, explanation;  // indirections resolved
  std::array<std::string, 8> choices{};
  std::array<bool, 8> correct{};
  int answerStatus = 0;
  std::string studentAnswer;
  std::optional<long long> views;    // empty when the answer record cannot be read
  std::optional<double> points;
};

// Questions answered so far (visits not 0) and how many of them are right.
struct AnswerProgress {
  int answered = 0;
  int correct = 0;
};

struct DateTimeParts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The order of day, month and year in the platform's short date.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The order a short date format names its parts in ("M/d/yyyy", "dd.MM.yy", "yyyy-MM-dd"; by the
// first "d", "M" and "y"); month/day/year when the format says nothing.
DateOrder dateOrderOf(std::string_view shortDateFormat);

// The parts of a date or time text: a date is three numbers joined by one of "/", "-", "." in the
// given order (a first number above 31 is a year: year-month-day; an order that gives no valid
// date is tried with day and month the other way round), then an optional hh:mm[:ss] time with
// AM/PM; or the time alone.
std::optional<DateTimeParts> parseDateTime(std::string_view text, DateOrder order);

enum class Navigation { None = 0, Next = 1, Back = 2 };

// A fetched web page: its body's HTML, or the reason it could not be had.
struct FetchedPage {
  std::optional<std::string> html;
  std::string problem;
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // Services.
  virtual Prompts& prompts() = 0;
  virtual PromptValues& promptValues() = 0;
  virtual Platform& platform() = 0;
  virtual Random& random() { return Random::instance(); }

  // Files (native paths). The defaults use the local file system.
  // A whole file of at most maxBytes (what the file's use can hold); false when it is missing, no
  // regular file, larger or unreadable.
  virtual bool readFile(const std::string& nativePath, std::string& out, size_t maxBytes);
  virtual bool writeFile(const std::string& nativePath, std::string_view text);
  virtual bool exists(const std::string& nativePath);

  // The clock, in the platform's short forms.
  virtual std::string dateText() { return {}; }
  virtual std::string timeText() { return {}; }
  // The order of the short date that dateText writes.
  virtual DateOrder dateOrder() { return DateOrder::MonthDayYear; }
  // The parts of a date or time text, dates read in dateOrder().
  std::optional<DateTimeParts> parseDateTime(std::string_view text) { return script::parseDateTime(text, dateOrder()); }

  // The sitting.
  virtual std::string sessionText(SessionText) { return {}; }
  virtual double score() { return 0; }
  virtual int questionCount() { return 0; }
  virtual AnswerProgress progress() { return {}; }
  virtual int lastAnsweredNumber() { return 0; }
  // The question the $Q. names describe: index 9999 is the question on screen, any other the
  // sitting's record of that number.
  virtual QuestionFacts question(int) { return {}; }
  virtual std::string resultDocument(ResultDocument) { return {}; }
  // Points of one category, as text.
  virtual std::string categoryPoints(const std::string&) { return "0"; }
  // The current question's own script field, deciphered.
  virtual std::string questionScriptText() { return {}; }

  // Windows.
  // The property reader: the text from "GETPROPERTY" through ")" as written; its value or the
  // error text.
  virtual std::string readProperty(const std::string&) { return {}; }
  virtual void command(CommandKind, std::string&) {}
  // A control pressed by "click": print, help, hint, show, end, review, qbutton, mark, optiona..optioni.
  virtual void click(const std::string&) {}
  // The main window's Next or Back action, asked for by a question-script block.
  virtual void navigate(Navigation) {}
  // The closing work after every statement (answer colour, choose).
  virtual void afterStatement(const std::string&) {}
  // setformelement( while the page-complete block runs.
  virtual void setFormElement(const std::string&, const std::string&) {}
  // The body HTML of a web page (for $_session.populate(), or why it could not be fetched.
  virtual FetchedPage fetchPage(const std::string&) { return {std::nullopt, "there is no network access here"}; }
};

}  // namespace quiz::script
