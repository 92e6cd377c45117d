/*
 * Turns a script case's "// " directives into one run and a CaseResult. parse collects the
 * directives into a Case, and runScriptCase builds a temporary test folder holding the case's
 * files. It then primes a CaseHost with host values, prompt answers, question facts and question
 * lines, and puts a ScriptEngine on it. The engine loads the whole script text and runs the listed
 * actions in order; optional flag and appearance-key lines are appended to the host's transcript.
 * The transcript, with tab-separated fields joined by " | ", and the text of each expected file go
 * back to the caller to compare.
 */
#include "script/script_case.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <sstream>

#include "common/paths.h"
#include "common/random.h"
#include "common/vbtext.h"
#include "script/appearance_keys.h"
#include "script/recording_host.h"
#include "script/script_commands.h"
#include "script/script_engine.h"

namespace quiz::script::testing {

namespace {

namespace fs = std::filesystem;
using quiz::testing::RecordingHost;

std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The i + 1 bound lets a backslash at the very end fall through and be copied instead of
    // reading past the text.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char n = text[i + 1];
      if (n == 'n') { out += "\r\n"; ++i; continue; }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == '\\') { out += '\\'; ++i; continue; }
      if (n == 'h') { out += '#'; ++i; continue; }
    }
    out += text[i];
  }
  return out;
}

// Expectations are written with " | " between fields, so the recorded "message<TAB>Title<TAB>Text"
// compares as "message | Title | Text".
std::string joinFields(const std::string& line) { return vb::replaceAll(line, "\t", " | "); }

// One parsed case. The vectors keep directive order. inputs and answers are deques so the prompts
// can take them front first. seed -1 means no seeding.
struct Case {
  std::vector<std::string> expect;
  std::vector<std::pair<std::string, std::string>> actions;  // (kind, argument)
  std::vector<std::string> questionLines, clickShowsLines;
  std::vector<std::pair<std::string, std::string>> clickRuns;  // (target, question block)
  std::vector<std::pair<std::string, std::string>> files, expectFiles;
  std::vector<std::pair<std::string, std::string>> hostValues;
  std::deque<std::string> inputs;
  std::deque<bool> answers;
  std::vector<std::string> questionFacts;
  std::vector<std::string> keyWindows;
  bool preset = false;
  bool flags = false;
  bool core = false;
  uint64_t steps = 0;
  long long seed = -1;
};

// Only lines whose trimmed text starts with "// " count. The key is the text before the first ":
// ", or the whole body when there is none, so bare "// preset" and "// flags" work. Ordinary
// comments and unknown keys are skipped without a failure. Example: "// host: score 75" gives key
// "host" and value "score 75".
Case parse(const std::string& script) {
  Case c;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    // Dropping a trailing CR makes CR LF files give the same keys and values as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = vb::trim(line);
    if (t.rfind("// ", 0) != 0) continue;
    const std::string body = t.substr(3);
    const size_t colon = body.find(": ");
    const std::string key = colon == std::string::npos ? body : body.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : body.substr(colon + 2);
    // Splits "name: text" at the first ": " and unescapes only the text. A trimmed "log.txt:" has
    // no ": ", so a blank is added first and it becomes ("log.txt", "").
    auto split2 = [](std::string v) {
      if (!v.empty() && v.back() == ':') v += ' ';  // "name:" with an empty text (trimmed line)
      const size_t at = v.find(": ");
      return std::make_pair(v.substr(0, at), at == std::string::npos ? std::string() : unescape(v.substr(at + 2)));
    };
    if (key == "expect") c.expect.push_back(value);
    else if (key == "run" || key == "window" || key == "question-block") c.actions.emplace_back(key, value);
    else if (key == "question-line") c.questionLines.push_back(value);
    else if (key == "click-shows-line") c.clickShowsLines.push_back(value);
    else if (key == "click-runs") {
      // The target is the first word. The rest, blanks included, is the block header; with no
      // blank the header is empty.
      const size_t blank = value.find(' ');
      c.clickRuns.emplace_back(value.substr(0, blank), blank == std::string::npos ? "" : value.substr(blank + 1));
    }
    else if (key == "input") c.inputs.push_back(unescape(value));
    else if (key == "answer") c.answers.push_back(value == "yes");
    else if (key == "file") c.files.push_back(split2(value));
    else if (key == "expect-file") c.expectFiles.push_back(split2(value));
    else if (key == "preset") c.preset = true;
    else if (key == "core") c.core = true;
    else if (key == "keys") c.keyWindows.push_back(value);
    else if (key == "question") c.questionFacts.push_back(value);
    else if (key == "flags") c.flags = true;
    else if (key == "host") {
      // As for clicks: the first word is the host key and the rest of the line is its value.
      const size_t blank = value.find(' ');
      c.hostValues.emplace_back(value.substr(0, blank), blank == std::string::npos ? "" : value.substr(blank + 1));
    } else if (key == "steps") c.steps = std::stoull(value);
    else if (key == "seed") c.seed = std::stoll(value);
  }
  // The onstart default applies only when no run, window or question-block directive was given.
  // Any explicit action replaces it.
  if (c.actions.empty()) c.actions.emplace_back("run", "onstart");
  return c;
}

// Each "// host:" key sets one field of the recording host. An unknown key fails the test but the
// run goes on.
void applyHostValue(RecordingHost& host, const std::string& key, const std::string& value) {
  if (key == "score") host.scoreValue = std::stod(value);
  else if (key == "total") host.texts[SessionText::TotalPoints] = value;
  else if (key == "passing") host.texts[SessionText::PassingScore] = value;
  else if (key == "student") host.texts[SessionText::StudentName] = value;
  else if (key == "title") host.texts[SessionText::TestTitle] = value;
  else if (key == "count") host.questions = std::stoi(value);
  else if (key == "progress") {
    // "progress 3 2" reads answered = 3 and correct = 2.
    std::istringstream s(value);
    s >> host.answerProgress.answered >> host.answerProgress.correct;
  } else if (key == "property") {
    // The split is at the first '=', so the value itself may contain '='.
    const size_t eq = value.find('=');
    host.properties[value.substr(0, eq)] = value.substr(eq + 1);
  } else if (key == "page") {
    const size_t eq = value.find('=');
    // Page text is unescaped so a page can hold CR LF and '#'.
    host.pages[value.substr(0, eq)] = unescape(value.substr(eq + 1));
  } else if (key == "echo") host.echoAfterStatement = true;
  else if (key == "date") {
    // "date 15/03/2024 dmy": the platform's short date and its order (mdy, dmy, ymd).
    const size_t blank = value.find(' ');
    // "date 15/03/2024 dmy" gives date "15/03/2024" and day-month-year order. A missing or
    // unrecognised order falls back to month-day-year.
    host.date = value.substr(0, blank);
    const std::string order = blank == std::string::npos ? "mdy" : value.substr(blank + 1);
    host.order = order == "dmy"   ? DateOrder::DayMonthYear
                 : order == "ymd" ? DateOrder::YearMonthDay
                                  : DateOrder::MonthDayYear;
  }
  else ADD_FAILURE() << "unknown host value " << key;
}

// Carries out the core commands (files, sounds, programs, waits) when the case asks for it, with
// a clock that the waits advance themselves; records every other command.
class CaseHost : public RecordingHost {
 public:
  // Stays null unless the case has "// core", and then every command is only recorded.
  ScriptEngine* engine = nullptr;
  std::chrono::milliseconds clockNow{0};
  // The first lambda reports clockNow and the second advances it by each wait, so waits finish
  // without real time passing.
  CommandClock clock{[this] { return clockNow; }, [this](std::chrono::milliseconds d) { clockNow += d; }};
  // runCoreCommand returns false for statements it does not carry out, and those are recorded as
  // usual.
  void command(CommandKind kind, std::string& statement) override {
    if (!engine || !runCoreCommand(*engine, kind, statement, clock)) RecordingHost::command(kind, statement);
  }
};

// "n field value": one fact of question n.
void applyQuestionFact(RecordingHost& host, const std::string& fact) {
  // A fact such as "9999 text What is 2+2?" reads n = 9999 and field "text". The rest of the line
  // is trimmed and unescaped to give the value.
  std::istringstream in(fact);
  int n = 0;
  std::string field;
  in >> n >> field;
  std::string value;
  std::getline(in, value);
  value = unescape(vb::trim(value));
  // operator[] creates question n on first mention, and any fact marks it as existing, even one
  // whose field is unknown.
  QuestionFacts& q = host.questionsByIndex[n];
  q.exists = true;
  if (field == "number") q.number = std::stoi(value);
  else if (field == "text") q.text = value;
  else if (field == "category") q.category = value;
  else if (field == "id") q.id = value;
  else if (field == "weight") q.weight = value;
  else if (field == "explanation") q.explanation = value;
  else if (field == "status") q.answerStatus = std::stoi(value);
  else if (field == "answer") q.studentAnswer = value;
  else if (field.rfind("correct.", 0) == 0 && field.size() == 9) q.correct[static_cast<size_t>(field[8] - 'a')] = true;
  else if (field.rfind("choice.", 0) == 0 && field.size() == 8) q.choices[static_cast<size_t>(field[7] - 'a')] = value;
  else ADD_FAILURE() << "unknown question fact " << field;
}

}  // namespace

// The order of steps matters. Files exist before anything runs, and the host is fully primed
// before the engine loads. The generator is seeded before the load and the actions, so random
// draws repeat across runs.
CaseResult runScriptCase(const std::string& script) {
  const Case c = parse(script);
  quiz::testing::TempFolder folder;
  for (const auto& [name, text] : c.files) {
    // Makes the folders of nested names such as "sub/x.txt" first.
    fs::create_directories(fs::path(folder.file(name)).parent_path());
    EXPECT_TRUE(paths::writeFileAtomic(folder.file(name), text)) << name;
  }
  CaseHost host;
  host.promptsImpl.inputAnswers = c.inputs;
  host.promptsImpl.yesNoAnswers = c.answers;
  for (const auto& [k, v] : c.hostValues) applyHostValue(host, k, v);
  for (const auto& l : c.questionLines) host.questionScript += l + "\r\n";
  // With the default seed of -1 the generator is left as it is.
  if (c.seed >= 0) Random::instance().seed(static_cast<uint64_t>(c.seed));

  for (const auto& fact : c.questionFacts) applyQuestionFact(host, fact);
  ScriptEngine engine(host);
  // The host is built before the engine, so it only gets the engine pointer afterwards, and only
  // for core cases.
  if (c.core) host.engine = &engine;
  engine.setTestFolder(folder.str());
  // Every click-runs directive whose target matches runs, in directive order. Click-shows-line
  // lines first replace the question script, modelling a move to another question. "ondisplay" is
  // only scanned, with each line recorded as "scan"; other headers run with navigation off. The
  // lambda captures locals by reference, so it is only valid during this call.
  host.onClick = [&](const std::string& target) {
    for (const auto& [clicked, header] : c.clickRuns) {
      if (clicked != target) continue;
      if (!c.clickShowsLines.empty()) {
        host.questionScript.clear();
        for (const auto& l : c.clickShowsLines) host.questionScript += l + "\r\n";
      }
      if (header == "ondisplay") {
        engine.scanQuestionBlock(header, [&](const std::string& line, const std::string&) {
          host.transcript.push_back("scan\t" + line);
        });
      } else {
        engine.runQuestionBlock(header, false);
      }
    }
  };
  // The statement limit is set before loading and before the actions, so it applies to every block
  // the case runs.
  engine.setStepLimit(c.steps);
  // Each load problem becomes a "load" line with its line number and message, so cases can expect
  // load errors.
  for (const auto& p : engine.loadScriptText(script))
    host.transcript.push_back("load\t" + std::to_string(p.line) + "\t" + quiz::testing::escapeField(p.message));
  // The Set pass runs after loading, once the statements it works on exist.
  if (c.preset) engine.presetVariables();
  for (const auto& [kind, arg] : c.actions) {
    if (kind == "run") {
      engine.runBlock(arg);
    } else if (kind == "window") {
      // "window key event" splits at the first blank into the window key and the event.
      const size_t blank = arg.find(' ');
      engine.runWindowBlock(arg.substr(0, blank), arg.substr(blank + 1));
    } else {
      const size_t blank = arg.find(' ');
      // Any text after the header turns navigation on, whatever it says: "onview nav" allows it
      // and "onview" does not.
      const auto r = engine.runQuestionBlock(arg.substr(0, blank), blank != std::string::npos);
      if (r.defaultResponseOff) host.transcript.push_back("defaultresponse\toff");
    }
  }
  // All flags go on one line, with booleans as 1/0 and captions as raw text.
  if (c.flags) {
    const BlockFlags& f = engine.flags();
    auto b = [](bool v) { return v ? "1" : "0"; };
    host.transcript.push_back(std::string("flags\thelp=") + b(f.helpSuppressed) + "\texplanation=" +
                              b(f.explanationSuppressed) + "\tresponse=" + b(f.defaultResponseSuppressed) +
                              "\tfeedback=" + b(f.feedbackSuppressed) + "\tanswers=" + b(f.showAnswersSuppressed) +
                              "\tnavigated=" + b(f.navigated) + "\t3d=" + b(f.style3d) + "\tbackground=" +
                              b(f.backgroundOff) + "\tcaption=" + f.explanationCaption + "\tbutton=" +
                              f.exhibitButtonCaption + "\treport=" + f.reportText + "\tcorrect=" +
                              f.correctCaption + "\tincorrect=" + f.incorrectCaption + "\tinstructions=" +
                              f.instructionsCaption);
  }
  // The key lines are read from the runtime script after the actions ran. Settings are evaluated
  // through the engine, so variables set by the run take effect.
  for (const std::string& prefix : c.keyWindows) {
    const auto keyLines = initializeKeyLines(engine.runtimeScript());
    for (const AppearanceSetting& s : appearanceSettings(keyLines, prefix, [&](std::string_view t) {
           return engine.evaluateText(t);
         })) {
      const std::string name = appearanceKeyName(prefix, s.key);
      std::string value = s.text;
      // Names containing "color" show "r,g,b". Others show their text, or the size when the text
      // is empty and the size is nonzero; otherwise only the name is recorded.
      if (name.find("color") != std::string::npos)
        value = std::to_string(s.colour.r) + "," + std::to_string(s.colour.g) + "," + std::to_string(s.colour.b);
      else if (value.empty() && s.size) value = std::to_string(s.size);
      host.transcript.push_back("key\t" + name + (value.empty() ? "" : "\t" + value));
    }
  }
  CaseResult result;
  result.expected = c.expect;
  for (const auto& l : host.transcript) result.got.push_back(joinFields(l));
  for (const auto& [name, text] : c.expectFiles) {
    std::string content;
    // An unreadable or absent file compares as "<missing>".
    if (!paths::readFile(paths::resolveIn(folder.str(), name), content, paths::kMaxTextFileBytes)) content = "<missing>";
    result.files.push_back({name, {text, content}});
  }
  return result;
}

}  // namespace quiz::script::testing
