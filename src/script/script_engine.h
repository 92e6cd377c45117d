#pragma once
// The QuizScript engine: one object that holds everything a test's script works with (the runtime
// script and the question script tables, the numbered and declared variables, the stores, the
// e-mail settings, the block flags) and runs statements and event blocks against a ScriptHost.
// There is no global state; the program makes one engine per sitting.
//
// Control flow never consumes native stack per statement: blocks, subs and if groups run on an
// explicit frame stack, and loop passes (the subs that for/next loops become) replace their frame
// instead of nesting. A chain of 10,000 nested calls is reported as endless recursion.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/host.h"
#include "script/keyed_store.h"
#include "script/line_table.h"
#include "script/script_loader.h"
#include "script/script_host.h"
#include "script/script_problem.h"
#include "script/variables.h"

namespace quiz::script {

struct SubstitutionPlan;

inline constexpr int kOnScreenQuestion = 9999;
inline constexpr int kMaxCallDepth = 10000;
inline constexpr const char* kScriptErrorTitle = "QuizScript Error";

enum class ParseMode { Normal = 0, Recursive = 1, None = 99 };

struct EmailSettings {
  std::string server, recipient, sender;
};

// Flags and texts that special lines of blocks set, read by the windows that fired the blocks.
struct BlockFlags {
  bool helpSuppressed = false;             // "defaulthelp off" in onshowhelp
  bool explanationSuppressed = false;      // "defaultresponse off" in onshowexplanation
  bool defaultResponseSuppressed = false;  // in onprintquestion and <window>_resize
  bool feedbackSuppressed = false;         // in the question's oncorrect / onincorrect
  bool showAnswersSuppressed = false;      // in the question's onshowanswers
  bool navigated = false;                  // a question block moved to the next / previous question
  bool style3d = false;                    // "interface.style 3d" in onstart
  bool backgroundOff = false;              // "interface.background off" in onstart
  std::string explanationCaption;          // "caption ..." in onshowexplanation
  std::string exhibitButtonCaption;        // "buttoncaption ..." in onshowexhibit
  std::string reportText;                  // "reporttext..." in onshowreport
  std::string correctCaption = "Correct";
  std::string incorrectCaption = "Incorrect";
  std::string instructionsCaption = "Instructions";
};

struct QuestionBlockResult {
  bool ran = false;                // a block of that name was found
  bool defaultResponseOff = false; // its "defaultresponse off" line was read
  Navigation navigated = Navigation::None;
};

// Sees each line of a question-script block at the block's top level (not inside an if group) as
// the runner reaches it, before the line runs: the line as the table holds it and lower-cased.
// The display block and the view step read their directives this way.
using QuestionLineHook = std::function<void(const std::string& line, const std::string& lowered)>;

struct QuestionBlockOptions {
  bool allowsNavigation = false;
  // false: a navigation only ends the block and is returned; the caller performs it.
  bool navigateHost = true;
  QuestionLineHook onLine;
};

class ScriptEngine : public WindowBlocks {
 public:
  // The engine's own readings of lines and subs (defined in its sources).
  struct CompiledLine;
  struct SubInfo;
  enum class Kind : uint8_t;

  explicit ScriptEngine(ScriptHost& host);
  ~ScriptEngine() override;
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  ScriptHost& host() { return host_; }

  // --- Loading -------------------------------------------------------------------------------
  // The test folder (native, any trailing separator) that relative paths of the script use.
  void setTestFolder(const std::string& nativeFolder);
  const std::string& testFolder() const { return testFolder_; }

  // LoadRuntimeScript: reads the folder's SCR_, checks the integrity tag for the test title
  // (ending the program through the platform with "Script Problem" when it is missing, unless
  // the title is "Question Preview"), processes the text into the table and reports the
  // script's problems in one "QuizScript Error" box.
  void loadRuntimeScript(const std::string& testTitle);
  // The processing steps on a plain script text (no decoding, no integrity check). Returns the
  // problems found (they are not shown).
  ScriptProblems loadScriptText(std::string_view text);
  // PresetVariables: the "Set" pass. Problems are shown like loading problems.
  void presetVariables();
  // LoadQuestionScript: fills the question table from the current question and sets its flag.
  void loadQuestionScript();

  const LineTable& runtimeScript() const { return runtime_; }
  const LineTable& questionScript() const { return question_; }
  bool questionScriptActive() const { return questionActive_; }

  // --- Execution -----------------------------------------------------------------------------
  // ExecuteStatement: one trimmed statement; the text may be replaced by its rewritten form.
  void executeStatement(std::string& text);
  // HandleIf: when the text is an if, runs or skips the lines after lineIndex of the active table
  // up to the matching end if, leaves lineIndex there and empties the text.
  void handleIf(std::string& text, int& lineIndex);
  // RunSub: every sub of that name (lower case) in file order.
  void runSub(const std::string& name);
  // EvaluateText: substitution of built-in names, stores and variables.
  std::string evaluateText(std::string_view text);
  // The same without a copy: the view is valid until the next substitution (text itself in the
  // "none" parse mode).
  std::string_view evaluateView(std::string_view text);
  // The same through a plan made when the line was compiled (the full scan without one, or when
  // the plan does not hold for the values of the moment).
  std::string_view evaluatePlanned(const SubstitutionPlan* plan, std::string_view text);

  // --- Blocks --------------------------------------------------------------------------------
  // The standard runner: every block with this header (any case), in file order.
  void runBlock(const std::string& header);
  // The block of a window: key + "_load", "_resize" or "_eventtimer" ("timer" is taken for
  // "eventtimer").
  void runWindowBlock(const std::string& windowKey, const std::string& event);
  void run(const std::string& windowKey, const std::string& event) override { runWindowBlock(windowKey, event); }
  // A block of the current question's own script.
  QuestionBlockResult runQuestionBlock(const std::string& header, bool allowsNavigation);
  QuestionBlockResult runQuestionBlock(const std::string& header, const QuestionBlockOptions& options);
  // Reads the body lines of every block of that name in the current question's script without
  // running anything: each body up to its end line or the table's end.
  void scanQuestionBlock(const std::string& header, const QuestionLineHook& onLine);
  // From now until the question block that runs now ends, problems are neither shown nor recorded.
  void ignoreProblemsInBlock() { ignoreProblems_ = true; }
  // The lines after a header line of the runtime script up to the end line (the onscore blocks,
  // whose header carries a condition the caller has checked).
  void runLinesAfter(int headerIndex, const std::string& endLine);

  // --- State ---------------------------------------------------------------------------------
  Variables& variables() { return variables_; }
  KeyedStore& sessionStore() { return sessionStore_; }
  KeyedStore& formStore() { return formStore_; }
  DataSource& dataSource() { return dataSource_; }
  EmailSettings& email() { return email_; }
  BlockFlags& flags() { return flags_; }
  ParseMode parseMode() const { return parseMode_; }
  void setParseMode(ParseMode mode) { parseMode_ = mode; }
  int questionIndex() const { return questionIndex_; }
  void setQuestionIndex(int index) { questionIndex_ = index; }
  Navigation pendingNavigation() const { return pendingNavigation_; }
  void setPendingNavigation(Navigation n) { pendingNavigation_ = n; }
  const std::string& currentEvent() const { return currentEvent_; }

  // A path of the script as a native path: relative to the test folder unless it holds ":\" (or
  // starts with a separator).
  std::string resolvePath(std::string_view dataPath) const;

  // Shows a script problem ("QuizScript Error", the problem and the line) and records it.
  void reportProblem(const std::string& message);
  const ScriptProblems& reportedProblems() const { return reported_; }

  // A bound on the statements run per outermost block (0: none). Used by fuzzing; when it is
  // passed, the block is abandoned and the problem reported.
  void setStepLimit(uint64_t steps) { stepLimit_ = steps; }

 private:
  friend class Substitution;
  friend class Machine;
  class QuestionScriptKeeper;

  // Dispatch of one statement as `line` reads it. Returns the sub to call (the caller runs it) or
  // nullptr. A host command may rewrite the statement: text then points at `rewritten`.
  const SubInfo* execute(const CompiledLine& line, std::string& rewritten, const std::string*& text);
  // The statement kinds other than assignments and calls (kept apart so the common ones stay lean).
  void executeOther(const CompiledLine& line, std::string& rewritten, const std::string& text);
  void compile(std::string_view text, CompiledLine& out) const;
  std::shared_ptr<const SubstitutionPlan> planSubstitution(std::string_view text) const;
  const CompiledLine& compiledFor(const LineTable& table, int index);
  const CompiledLine& compileSlot(const LineTable& table, int index);
  void runCallNow(const SubInfo& sub, const std::string& statement);
  const SubInfo& subInfo(const std::string& name);

  // Statement families.
  void assignmentStage(const CompiledLine& line);
  void assignmentStageWithFileForms(const CompiledLine& line);
  void assignOne(const CompiledLine& line);
  bool numericAssignment(const CompiledLine& line, double& result);
  bool substitutedArithmetic(const CompiledLine& line, double& result);
  // A numeric assignment whose operands need no substitution; false when an operator fails (the
  // problem is reported).
  bool fastArithmetic(const CompiledLine& line, double& result);
  // One operator with its checks; a failure is reported.
  bool checkedOperator(char op, double& accumulator, double number);
  // The sub a call or goto statement names.
  const SubInfo* executeCall(const CompiledLine& line, const std::string& text);
  void stringAssignment(int i, const CompiledLine& line);
  void fileBackedValue(int i);
  void storeStatement(const std::string& text, const std::string& lowered);
  void clickStatement(const std::string& target);
  void messageStatement(const std::string& rest);
  bool conditionTruth(const CompiledLine& line);

  // origins: where each problem's line was written (parallel to problems), or nullptr when the
  // problems' lines are lines of the runtime table.
  void showProblems(const ScriptProblems& problems, const LineOrigins* origins);
  // Where a line of the runtime table was written (nullptr when unknown).
  const LineOrigin* runtimeOrigin(int tableLine) const;
  // The problem as shown: at the file and line where it was written when that is known.
  std::string describe(const ScriptProblem& p, const LineOrigin* origin) const;
  void resetCaches();

  ScriptHost& host_;
  std::string testFolder_;
  LineTable runtime_{kRuntimeScriptLines, kRuntimeFiller};
  LineTable question_{kQuestionScriptLines, kQuestionFiller};
  bool questionActive_ = false;
  std::unordered_set<std::string> loopSubs_;
  LineOrigins runtimeOrigins_;  // of each statement of the runtime table
  LineOrigins loadOrigins_;     // of each problem found while loading

  Variables variables_;
  KeyedStore sessionStore_, formStore_;
  DataSource dataSource_;
  EmailSettings email_;
  BlockFlags flags_;
  ParseMode parseMode_ = ParseMode::Normal;
  int questionIndex_ = kOnScreenQuestion;
  Navigation pendingNavigation_ = Navigation::None;
  std::string currentEvent_;

  // The statement running now, for problem reports.
  int currentLine_ = 0;
  const std::string* currentStatement_ = nullptr;

  ScriptProblems reported_;
  bool ignoreProblems_ = false;
  uint64_t stepLimit_ = 0;
  uint64_t steps_ = 0;
  bool abandon_ = false;
  int callDepth_ = 0;
  int runDepth_ = 0;
  int questionRuns_ = 0;  // question blocks running now, outermost first
  int evalDepth_ = 0;
  int replacements_ = 0;
  // One working text per nesting level of substitution, reused from call to call.
  static constexpr size_t kSubstitutionLevels = 32;
  std::array<std::string, kSubstitutionLevels> substitutionBuffers_;

  std::vector<std::unique_ptr<CompiledLine>> runtimeCompiled_, questionCompiled_;
  std::unique_ptr<CompiledLine> outsideLine_;  // a line outside the table, read afresh each time
  std::unordered_map<std::string, std::unique_ptr<SubInfo>> subs_;
  std::unordered_map<std::string, std::unique_ptr<SubInfo>> blocks_;
};

}  // namespace quiz::script
