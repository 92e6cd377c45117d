// The engine's state, loading and the block runners.
#include "script/script_engine.h"

#include "common/paths.h"
#include "common/vbtext.h"
#include "script/engine_internal.h"
#include "script/script_file.h"
#include "script/script_loader.h"

namespace quiz::script {

namespace {

// Counts one level of nesting for as long as it lives. Every return path, the early ones included,
// drops the count again, so runDepth_ and questionRuns_ stay balanced.
struct RunDepthGuard {
  int& depth;
  explicit RunDepthGuard(int& d) : depth(d) { ++depth; }
  ~RunDepthGuard() { --depth; }
};

// The guard counts a run before this bound is checked. The 65th nested run is therefore the first
// one refused.
constexpr int kMaxNestedBlockRuns = 64;

// The special lines a runtime block reads, by its header.
uint16_t specialsOf(const std::string& header) {
  if (header == "onshowhelp") return kDefaultHelp;
  if (header == "onshowexplanation") return kExplanationResponse | kExplanationCaption;
  if (header == "onprintquestion") return kDefaultResponse;
  if (header == "onshowexhibit") return kButtonCaption;
  if (header == "onshowreport") return kReportText;
  if (header == "onstart") return kStartLines;
  // Any header longer than "_resize" that ends with it gets the response flag. For "main_resize"
  // (11 characters), characters 4 to 10 are compared; a bare "_resize" gets none.
  if (header.size() > 7 && header.compare(header.size() - 7, 7, "_resize") == 0) return kDefaultResponse;
  return kSpecialNone;
}

// The question-script counterpart of specialsOf, passed to the machine by runQuestionBlock.
uint16_t questionSpecialsOf(const std::string& header) {
  if (header == "oncorrect" || header == "onincorrect") return kFeedbackResponse;
  if (header == "onshowanswers") return kShowAnswersResponse;
  return kSpecialNone;
}

}  // namespace

ScriptEngine::ScriptEngine(ScriptHost& host) : host_(host) {}
ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::setTestFolder(const std::string& nativeFolder) {
  // An empty folder stays empty. Any other folder is given a trailing separator before resolvePath
  // joins relative paths to it.
  testFolder_ = nativeFolder.empty() ? std::string() : paths::withTrailingSeparator(nativeFolder);
}

std::string ScriptEngine::resolvePath(std::string_view dataPath) const { return paths::resolveIn(testFolder_, dataPath); }

void ScriptEngine::resetCaches() {
  runtimeCompiled_.clear();
  questionCompiled_.clear();
  subs_.clear();
  blocks_.clear();
}

ScriptProblems ScriptEngine::loadScriptText(std::string_view text) {
  // The id is set to the resolved path before the check. An empty include name reads nothing and
  // fails, and a read is bounded by kMaxScriptText.
  const IncludeReader reader = [this](const std::string& name, std::string& content, std::string& id) {
    id = resolvePath(name);
    return !name.empty() && host_.readFile(id, content, kMaxScriptText);
  };
  ProcessedScript processed = processScript(text, reader);
  runtimeOrigins_ = std::move(processed.origins);
  loadOrigins_ = std::move(processed.problemOrigins);
  runtime_.assign(processed.lines);
  loopSubs_.clear();
  // The loop subs of the new text replace any earlier ones rather than adding to them.
  loopSubs_.insert(processed.loopSubs.begin(), processed.loopSubs.end());
  // Compiled lines and cached sub and block positions refer to the old table, so they are dropped
  // once the new lines are in place.
  resetCaches();
  return std::move(processed.problems);
}

void ScriptEngine::loadRuntimeScript(const std::string& testTitle) {
  runtime_.clear();
  resetCaches();
  std::string bytes;
  // A failed read leaves no bytes, and that empty text still goes through the integrity check
  // below.
  if (!host_.readFile(resolvePath(std::string(kScriptFileName)), bytes, kMaxScriptFileBytes)) bytes.clear();
  const std::string text = markIntegrity(decodeScriptFile(bytes), testTitle);
  if (!passesIntegrity(text, testTitle)) {
    host_.prompts().information("There was a problem reading the runtime script.", "Script Problem");
    endProgram(host_.platform(), 0);
  }
  const ScriptProblems problems = loadScriptText(text);
  // The author's lines are counted without the marker line that stands for the binding tag.
  if (vb::startsWithIgnoreCase(text, kIntegrityMarker)) {
    for (LineOrigins* origins : {&runtimeOrigins_, &loadOrigins_})
      for (LineOrigin& o : *origins)
        if (o.file.empty() && o.line > 0) --o.line;
  }
  // loadOrigins_ runs parallel to the problems, so each one is named where it was written.
  showProblems(problems, &loadOrigins_);
}

// With no origins, each problem's line is looked up in the runtime table's origins.
void ScriptEngine::presetVariables() { showProblems(script::presetVariables(runtime_, variables_), nullptr); }

const LineOrigin* ScriptEngine::runtimeOrigin(int tableLine) const {
  // Table lines count from 1. Zero, a negative line, a line past the origins, or an origin whose
  // line is 0 all give nullptr.
  if (tableLine < 1 || static_cast<size_t>(tableLine) > runtimeOrigins_.size()) return nullptr;
  const LineOrigin& o = runtimeOrigins_[static_cast<size_t>(tableLine - 1)];
  return o.line > 0 ? &o : nullptr;
}

std::string ScriptEngine::describe(const ScriptProblem& p, const LineOrigin* origin) const {
  if (!origin || origin->line <= 0) return describeProblem(p);
  // The table's line number is cleared on a copy, and the written file and line are put in front
  // instead.
  ScriptProblem written = p;
  written.line = 0;
  // An origin with no file name is a line of the test's own script file.
  const std::string& file = origin->file.empty() ? std::string(kScriptFileName) : origin->file;
  return "Line " + std::to_string(origin->line) + " of " + file + ": " + describeProblem(written);
}

void ScriptEngine::loadQuestionScript() {
  // Only the question's compiled cache is cleared. The runtime table's compiled lines stay valid.
  questionActive_ = true;
  question_.assign(questionScriptLines(host_.questionScriptText()), true);
  questionCompiled_.clear();
}

void ScriptEngine::showProblems(const ScriptProblems& problems, const LineOrigins* origins) {
  if (problems.empty()) return;
  std::string text = "QuizScript Error";
  for (size_t i = 0; i < problems.size(); ++i) {
    const ScriptProblem& p = problems[i];
    // With origins, problem i takes entry i (nullptr past its end); without them, the lookup goes
    // by the problem's table line.
    const LineOrigin* origin = origins ? (i < origins->size() ? &(*origins)[i] : nullptr) : runtimeOrigin(p.line);
    text += "\r\n\r\n" + describe(p, origin);
    // Every problem shown is also recorded in reported_.
    reported_.push_back(p);
  }
  host_.prompts().information(text, kScriptErrorTitle);
}

void ScriptEngine::reportProblem(const std::string& message) {
  if (ignoreProblems_) return;
  // The statement is the one running now. Failing that, it is read from whichever table is active
  // at the current line.
  ScriptProblem p{currentLine_, message, currentStatement_ ? *currentStatement_ : std::string()};
  if (p.statement.empty() && currentLine_ > 0) p.statement = (questionActive_ ? question_ : runtime_).line(currentLine_);
  reported_.push_back(p);
  // A line of the test's script is named where it was written; a question's lines are as written.
  const LineOrigin* origin = questionActive_ ? nullptr : runtimeOrigin(currentLine_);
  host_.prompts().information("QuizScript Error\r\n\r\n" + describe(p, origin), kScriptErrorTitle);
}

// ---------------------------------------------------------------------------------------------
// Runners.

void ScriptEngine::runBlock(const std::string& header) {
  // "  OnStart " becomes "onstart", and the cache is keyed on that form.
  const std::string h = vb::lcase(vb::trim(header));
  if (h.empty()) return;
  // The slot is made on first use and keeps the header positions until resetCaches.
  auto& slot = blocks_[h];
  if (!slot) {
    slot = std::make_unique<SubInfo>();
    slot->name = h;
    slot->endLine = "end " + h;
    slot->heads = runtime_.positionsOf(h);
  }
  // Every run starts with its own flags cleared, also when the script has no such block: an
  // earlier block's "defaultresponse off" must not stop the print button or a window's layout.
  const uint16_t specials = specialsOf(h);
  if (specials & kDefaultResponse) flags_.defaultResponseSuppressed = false;
  if (specials & kReportText) flags_.reportText.clear();
  if (slot->heads.empty()) return;

  // The depth is counted before the check, so a refused run is also undone by the guard's
  // destructor.
  RunDepthGuard depth(runDepth_);
  if (runDepth_ > kMaxNestedBlockRuns) {
    reportProblem("Endless recursion: blocks started each other " + std::to_string(kMaxNestedBlockRuns) +
                  " levels deep; \"" + h + "\" is not run.");
    return;
  }
  // Only the outermost run resets the step count and abandon flag. Nested blocks share its budget
  // and an abandonment stops them all.
  if (runDepth_ == 1) {
    steps_ = 0;
    abandon_ = false;
  }
  // The event name and current line are put back afterwards, so a block started from inside
  // another does not change the outer block's report line.
  const std::string previousEvent = currentEvent_;
  if (h == "onshowhtmldocument") currentEvent_ = "OnShowHtmlDocument";
  const int previousLine = currentLine_;
  Machine m(*this);
  m.pushBlock(*slot, runtime_, specials, true, false);
  m.run();
  currentEvent_ = previousEvent;
  currentLine_ = previousLine;
  // Clearing the flag after the outermost run lets the next block start normally.
  if (runDepth_ == 1) abandon_ = false;
}

void ScriptEngine::runWindowBlock(const std::string& windowKey, const std::string& event) {
  std::string e = vb::lcase(vb::trim(event));
  // ("Main ", "Timer") becomes "main_eventtimer". Events other than load, resize and timer run
  // nothing.
  if (e == "timer") e = "eventtimer";
  if (e != "load" && e != "resize" && e != "eventtimer") return;
  runBlock(vb::lcase(vb::trim(windowKey)) + "_" + e);
}

// A nameless block made for one run. Past the depth bound it returns without reporting a problem,
// unlike runBlock.
void ScriptEngine::runLinesAfter(int headerIndex, const std::string& endLine) {
  SubInfo info;
  info.heads = {headerIndex};
  info.endLine = vb::lcase(vb::trim(endLine));
  RunDepthGuard depth(runDepth_);
  if (runDepth_ > kMaxNestedBlockRuns) return;
  if (runDepth_ == 1) {
    steps_ = 0;
    abandon_ = false;
  }
  Machine m(*this);
  m.pushBlock(info, runtime_, kSpecialNone, true, false);
  m.run();
  if (runDepth_ == 1) abandon_ = false;
}

QuestionBlockResult ScriptEngine::runQuestionBlock(const std::string& header, bool allowsNavigation) {
  QuestionBlockOptions options;
  options.allowsNavigation = allowsNavigation;
  return runQuestionBlock(header, options);
}

// A question block or scan that starts while a question block runs (a click in onbuttonpress that
// presses Show Answers, a redraw that reads ondisplay) loads the question's script afresh. The
// running block's lines and their compiled forms are put aside meanwhile and put back afterwards:
// the statement it is in the middle of stays alive, and it goes on with its own lines even when
// the inner block showed another question.
class ScriptEngine::QuestionScriptKeeper {
 public:
  // The tables are put aside only when a question block is already running. The active flag is
  // always saved and put back.
  explicit QuestionScriptKeeper(ScriptEngine& e) : e_(e), kept_(e.questionRuns_ > 0), active_(e.questionActive_) {
    if (!kept_) return;
    // The table is copied because loadQuestionScript will assign over question_. The compiled
    // lines are moved out and the cache left empty for the new lines.
    table_ = e_.question_;
    compiled_ = std::move(e_.questionCompiled_);
    e_.questionCompiled_.clear();
  }
  ~QuestionScriptKeeper() {
    if (kept_) {
      e_.question_ = std::move(table_);
      e_.questionCompiled_ = std::move(compiled_);
    }
    e_.questionActive_ = active_;
  }
  QuestionScriptKeeper(const QuestionScriptKeeper&) = delete;
  QuestionScriptKeeper& operator=(const QuestionScriptKeeper&) = delete;

 private:
  ScriptEngine& e_;
  bool kept_;
  bool active_;
  LineTable table_{kQuestionScriptLines, kQuestionFiller};
  std::vector<std::unique_ptr<CompiledLine>> compiled_;
};

QuestionBlockResult ScriptEngine::runQuestionBlock(const std::string& header, const QuestionBlockOptions& options) {
  QuestionBlockResult result;
  const std::string h = vb::lcase(vb::trim(header));
  {
    // The keeper's scope ends before navigation is handled, so the outer block's script is back in
    // place first.
    const QuestionScriptKeeper keep(*this);
    loadQuestionScript();
    SubInfo info;
    info.name = h;
    info.endLine = "end " + h;
    info.heads = question_.positionsOf(h);
    if (!info.heads.empty()) {
      result.ran = true;
      RunDepthGuard depth(runDepth_);
      // Counting this run makes any keeper made inside it put the script aside.
      RunDepthGuard questionRun(questionRuns_);
      // Past the bound, ran is already true but nothing runs and no problem is reported.
      if (runDepth_ <= kMaxNestedBlockRuns) {
        if (runDepth_ == 1) {
          steps_ = 0;
          abandon_ = false;
        }
        // A navigation left over from an earlier block must not be read as this block's.
        pendingNavigation_ = Navigation::None;
        const int previousLine = currentLine_;
        const bool previousIgnore = ignoreProblems_;
        Machine m(*this);
        m.pushBlock(info, question_, questionSpecialsOf(h), false, options.allowsNavigation,
                    options.onLine ? &options.onLine : nullptr);
        m.run();
        currentLine_ = previousLine;
        // Restoring the flag limits ignoreProblemsInBlock to the block during which it was called.
        ignoreProblems_ = previousIgnore;
        result.defaultResponseOff = m.defaultResponseOff();
        result.navigated = m.navigated();
        if (runDepth_ == 1) abandon_ = false;
      }
    }
  }
  // When the block moved away, the pending navigation is cleared and the flag set. The host is
  // told only when navigateHost allows it.
  if (result.navigated != Navigation::None) {
    pendingNavigation_ = Navigation::None;
    flags_.navigated = true;
    if (options.navigateHost) host_.navigate(result.navigated);
  }
  return result;
}

void ScriptEngine::scanQuestionBlock(const std::string& header, const QuestionLineHook& onLine) {
  const std::string h = vb::lcase(vb::trim(header));
  // Only reading: a block that runs around the scan keeps its question script and its flag.
  const QuestionScriptKeeper keep(*this);
  loadQuestionScript();
  const std::string endLine = "end " + h;
  // Every body line goes to the hook, lines inside if groups included, up to the lower-cased end
  // line or the table's capacity.
  for (int head : question_.positionsOf(h))
    for (int i = head + 1; i <= question_.capacity() && question_.lowered(i) != endLine; ++i)
      if (onLine) onLine(question_.line(i), question_.lowered(i));
}

}  // namespace quiz::script
