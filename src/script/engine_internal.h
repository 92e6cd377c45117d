#pragma once
// The engine's private pieces shared by its source files: the cached reading of a line, the sub
// and block descriptions, and the frame machine that runs blocks, subs and if groups.
#include <memory>
#include <string>
#include <vector>

#include "script/arithmetic.h"
#include "script/script_engine.h"

namespace quiz::script {

enum class ScriptEngine::Kind : uint8_t {
  HostCommand,
  VarStatement,
  SessionStatement,
  Dim,
  Message,
  ShowMessage,
  Call,
  QuestionIndex,
  Click,
  CommandClick,
  EmailSetting,
  MailSetting,
  DefVar,
  ParseVar,
  SetFormElement,
  Assignment,
  Nothing,
};

// An operand that needs no substitution: a plain number or a numbered numeric variable.
struct FastToken {
  enum class Type : uint8_t { Number, Variable } type = Type::Number;
  double number = 0;
  int variable = 0;
};

struct ScriptEngine::CompiledLine {
  bool compiled = false;
  uint32_t generation = 0;
  std::string text;      // after declared-name replacement
  std::string lowered;   // text lower-cased
  bool changed = false;  // text differs from the line as written
  Kind kind = Kind::Nothing;
  CommandKind command = CommandKind::CommandDot;
  // Assignment stage.
  int assignIndex = 0;
  bool assignString = false;
  std::string rhs;
  std::shared_ptr<const SubstitutionPlan> rhsPlan;  // a string assignment's substitution, worked out
  bool fastNumeric = false;
  // A fast numeric assignment as its operands, each with the operator last written before it
  // ("+" before the first); an operator that no operand follows changes nothing.
  struct Term {
    char op = '+';
    FastToken operand;
  };
  std::vector<Term> terms;
  // Call: the sub's name when substitution cannot change it (resolved on first use).
  bool staticCall = false;
  std::string callName;
  mutable const ScriptEngine::SubInfo* callTarget = nullptr;
  // If.
  bool isIf = false;
  ConditionParts condition;
  bool fastLeft = false, fastRight = false;  // side is a numeric variable or a plain number
  FastToken leftToken, rightToken;
};

// The cached reading of a line; compiled on first use and again after a declaration or a change
// of the limit.
inline const ScriptEngine::CompiledLine& ScriptEngine::compiledFor(const LineTable& table, int index) {
  const auto& cache = &table == &question_ ? questionCompiled_ : runtimeCompiled_;
  if (index >= 1 && static_cast<size_t>(index) < cache.size()) {
    const CompiledLine* slot = cache[static_cast<size_t>(index)].get();
    if (slot && slot->compiled && slot->generation == variables_.generation()) return *slot;
  }
  return compileSlot(table, index);
}

// The assignment stage. File-backed values are resolved for every variable in order, around the
// assignment; while no variable holds one (the usual case) only the assigned variable can have
// become one, and the stage is this short path (inline, as most statements of a loop take it).
inline void ScriptEngine::assignmentStage(const CompiledLine& c) {
  if (variables_.anyFileForm()) return assignmentStageWithFileForms(c);
  const int i = c.assignIndex;
  if (i == 0 || i > variables_.limit()) return;
  assignOne(c);
  if (variables_.mayBeFileForm(i)) fileBackedValue(i);
}

inline void ScriptEngine::assignOne(const CompiledLine& c) {
  if (c.assignString) {
    stringAssignment(c.assignIndex, c);
    return;
  }
  double value = 0;
  if (numericAssignment(c, value)) variables_.setNumber(c.assignIndex, value);
}

inline bool ScriptEngine::numericAssignment(const CompiledLine& c, double& result) {
  if (c.fastNumeric && parseMode_ != ParseMode::None) return fastArithmetic(c, result);
  return substitutedArithmetic(c, result);
}

struct ScriptEngine::SubInfo {
  std::vector<int> heads;
  std::string endLine;  // lower case
  std::string name;
  bool loop = false;    // a generated for/next sub
  // The line of a loop sub's increment when the four lines after it are the generated "If",
  // "Call", "End If" and the sub's end line (0 otherwise): a pass ends there in one step.
  int loopTail = 0;
  // The tail's increment, If and Call as last found to read as generated, and for which generation
  // of the compiled lines.
  mutable const ScriptEngine::CompiledLine* tailLines[3] = {};
  mutable uint32_t tailGeneration = 0;
  mutable bool tailChecked = false;
};

// One level deeper (of runs, of substitution) for as long as it lives.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Which special lines a block reads.
enum SpecialLines : uint16_t {
  kSpecialNone = 0,
  kDefaultHelp = 1 << 0,
  kExplanationResponse = 1 << 1,
  kExplanationCaption = 1 << 2,
  kDefaultResponse = 1 << 3,
  kFeedbackResponse = 1 << 4,
  kShowAnswersResponse = 1 << 5,
  kButtonCaption = 1 << 6,
  kReportText = 1 << 7,
  kStartLines = 1 << 8,
};

struct Frame {
  enum class Type : uint8_t { Block, Sub, If };
  Type type = Type::Block;
  bool inBody = false;
  bool truth = false;
  bool restoreFlag = false;
  bool savedFlag = false;
  bool countsDepth = false;
  bool navigation = false;
  uint16_t specials = kSpecialNone;
  const LineTable* table = nullptr;
  int line = 0;
  const ScriptEngine::SubInfo* info = nullptr;
  size_t nextHead = 0;
  const QuestionLineHook* onLine = nullptr;  // sees the block's top-level lines (question blocks)
  std::string closing;  // the call statement whose closing work follows the sub
};

// Runs frames until its stack is empty. One machine per outermost run; a host callback that
// starts another block makes a new machine.
class Machine {
 public:
  explicit Machine(ScriptEngine& engine) : e_(engine) { stack_.reserve(16); }
  void pushBlock(const ScriptEngine::SubInfo& info, const LineTable& table, uint16_t specials, bool restoreFlag,
                 bool navigation, const QuestionLineHook* onLine = nullptr);
  void pushSub(const ScriptEngine::SubInfo& info, const std::string& statement);
  // Runs the lines of an if group after lineIndex of the table (HandleIf from outside a run).
  void pushIf(const LineTable& table, int lineIndex, bool truth);
  void run();
  Navigation navigated() const { return navigated_; }
  bool defaultResponseOff() const { return defaultResponseOff_; }
  int lastLine() const { return lastLine_; }

 private:
  void stepBody();
  void stepIf();
  void pop();
  bool tailCall(const ScriptEngine::SubInfo& info);
  bool loopPass(size_t frameIndex);
  void unwindCalls();
  void applySpecial(uint16_t specials, const std::string& lowered, const std::string& line);
  // Counts a statement against the step limit; false once it is passed.
  bool budget() { return e_.stepLimit_ == 0 || countStep(); }
  bool countStep();
  // After a statement of frame index: a sub to call, or an if to enter.
  void afterStatement(size_t frameIndex, const ScriptEngine::SubInfo* call, const std::string& text,
                      const ScriptEngine::CompiledLine& compiled, bool checkEnd);

  ScriptEngine& e_;
  std::vector<Frame> stack_;
  std::string scratch_, lowered_;
  Navigation navigated_ = Navigation::None;
  bool defaultResponseOff_ = false;
  int lastLine_ = 0;
};

}  // namespace quiz::script
