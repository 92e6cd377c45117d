// The frame machine: blocks, subs and if groups run on an explicit stack, so neither long scripts
// nor loops with many passes use native stack, and endless recursion is caught by counting.
#include <algorithm>
#include <iterator>

#include "common/vbtext.h"
#include "script/engine_internal.h"

namespace quiz::script {

namespace {

bool startsIf(const std::string& lowered) { return lowered.size() >= 3 && lowered.compare(0, 3, "if ") == 0; }

bool starts(const std::string& lowered, std::string_view prefix) {
  return lowered.size() >= prefix.size() && lowered.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// When restoreFlag is set, questionActive_ is saved and cleared for the block's run. pop,
// unwindCalls or an abandon put it back.
void Machine::pushBlock(const ScriptEngine::SubInfo& info, const LineTable& table, uint16_t specials,
                        bool restoreFlag, bool navigation, const QuestionLineHook* onLine) {
  Frame& f = stack_.emplace_back();
  f.onLine = onLine;
  f.type = Frame::Type::Block;
  f.table = &table;
  f.info = &info;
  f.specials = specials;
  f.navigation = navigation;
  f.restoreFlag = restoreFlag;
  if (restoreFlag) {
    f.savedFlag = e_.questionActive_;
    e_.questionActive_ = false;
  }
}

void Machine::pushSub(const ScriptEngine::SubInfo& info, const std::string& statement) {
  // Loop subs try tailCall first; a restarted pass pushes no frame and does not add to the call
  // depth.
  if (info.loop && tailCall(info)) return;
  if (e_.callDepth_ >= kMaxCallDepth) {
    e_.reportProblem("Endless recursion: \"" + info.name + "\" was called " + std::to_string(kMaxCallDepth) +
                     " levels deep; the calls are abandoned.");
    // At the limit, every sub frame of this run is dropped, restoring flags and depth, and the
    // calling block goes on.
    unwindCalls();
    return;
  }
  Frame& f = stack_.emplace_back();
  f.type = Frame::Type::Sub;
  f.table = &e_.runtime_;
  f.info = &info;
  f.restoreFlag = true;
  f.savedFlag = e_.questionActive_;
  e_.questionActive_ = false;
  f.countsDepth = true;
  // The call statement is kept as the frame's closing text. pop gives it to host_.afterStatement
  // once the frame is gone.
  f.closing = statement;
  ++e_.callDepth_;
}

void Machine::pushIf(const LineTable& table, int lineIndex, bool truth) {
  // line is the if's own line; stepIf advances from there.
  Frame& f = stack_.emplace_back();
  f.type = Frame::Type::If;
  f.table = &table;
  f.line = lineIndex;
  f.truth = truth;
}

// A pass of a loop sub that calls itself as its last act (only "end if" lines between the call and
// the sub's end, no later sub of that name) starts the sub over instead of nesting.
bool Machine::tailCall(const ScriptEngine::SubInfo& info) {
  size_t k = stack_.size();
  while (k > 0 && stack_[k - 1].type == Frame::Type::If) --k;
  if (k == 0) return false;
  Frame& sub = stack_[k - 1];
  if (sub.type != Frame::Type::Sub || sub.info != &info) return false;
  const LineTable& table = *stack_.back().table;
  const int call = stack_.back().line;
  const int ifs = static_cast<int>(stack_.size() - k);
  for (int i = 1; i <= ifs; ++i)
    if (!table.isEndIf(call + i)) return false;
  const int end = call + ifs + 1;
  if (table.lowered(end) != info.endLine) return false;
  if (!info.heads.empty() && info.heads.back() > end) return false;
  // The if frames are dropped, and the sub frame restarts from its first head.
  stack_.resize(k);
  sub.line = 0;
  sub.nextHead = 0;
  sub.inBody = false;
  return true;
}

// Abandons every sub call of this run (the block that made the outermost call goes on after it).
void Machine::unwindCalls() {
  // Everything from the lowest Sub frame upward is popped. Unlike pop, this sends no closing
  // statements to the host.
  size_t lowest = stack_.size();
  for (size_t i = 0; i < stack_.size(); ++i)
    if (stack_[i].type == Frame::Type::Sub) {
      lowest = i;
      break;
    }
  while (stack_.size() > lowest) {
    Frame& f = stack_.back();
    if (f.restoreFlag) e_.questionActive_ = f.savedFlag;
    if (f.countsDepth) --e_.callDepth_;
    stack_.pop_back();
  }
}

void Machine::pop() {
  Frame& f = stack_.back();
  // An if frame hands its final line (its end if, or the table's last entry) to the frame below,
  // so that frame goes on after the group.
  if (f.type == Frame::Type::If) {
    const int line = f.line;
    stack_.pop_back();
    if (!stack_.empty()) stack_.back().line = line;
    return;
  }
  if (f.restoreFlag) e_.questionActive_ = f.savedFlag;
  if (f.countsDepth) --e_.callDepth_;
  lastLine_ = f.line;
  // The closing text is moved out before pop_back because f is gone afterwards. The host is called
  // only once the frame is off the stack.
  std::string closing = std::move(f.closing);
  stack_.pop_back();
  if (!closing.empty()) e_.host_.afterStatement(closing);
}

bool Machine::countStep() {
  // Steps are counted over the whole outermost run. Only the first overrun sets abandon_ and
  // reports; later calls just return false.
  if (++e_.steps_ <= e_.stepLimit_) return true;
  if (!e_.abandon_) {
    e_.abandon_ = true;
    e_.reportProblem("The script ran more than " + std::to_string(e_.stepLimit_) + " statements; the block is abandoned.");
  }
  return false;
}

void Machine::applySpecial(uint16_t specials, const std::string& lowered, const std::string& line) {
  BlockFlags& flags = e_.flags_;
  // "defaultresponse off" sets the suppression flag for each matching bit in specials. It sets
  // defaultResponseOff_ when any of those four bits is present. Each other line needs its own bit.
  if (lowered == "defaultresponse off") {
    if (specials & kExplanationResponse) flags.explanationSuppressed = true;
    if (specials & kDefaultResponse) flags.defaultResponseSuppressed = true;
    if (specials & kFeedbackResponse) flags.feedbackSuppressed = true;
    if (specials & kShowAnswersResponse) flags.showAnswersSuppressed = true;
    if (specials & (kExplanationResponse | kDefaultResponse | kFeedbackResponse | kShowAnswersResponse))
      defaultResponseOff_ = true;
  } else if ((specials & kDefaultHelp) && lowered == "defaulthelp off") {
    flags.helpSuppressed = true;
  } else if ((specials & kExplanationCaption) && starts(lowered, "caption ")) {
    // Captions and button captions are taken raw from the original-case line. The report text and
    // the start-line captions are substituted. Each substr offset is the length of its prefix, for
    // example 8 for "caption ".
    flags.explanationCaption = line.substr(8);
  } else if ((specials & kButtonCaption) && starts(lowered, "buttoncaption ")) {
    flags.exhibitButtonCaption = line.substr(14);
  } else if ((specials & kReportText) && starts(lowered, "reporttext")) {
    flags.reportText = e_.evaluateText(line.substr(10));
  } else if (specials & kStartLines) {
    if (lowered == "interface.style 3d") flags.style3d = true;
    else if (lowered == "interface.background off") flags.backgroundOff = true;
    else if (starts(lowered, "correct.caption ")) flags.correctCaption = e_.evaluateText(line.substr(16));
    else if (starts(lowered, "incorrect.caption ")) flags.incorrectCaption = e_.evaluateText(line.substr(18));
    else if (starts(lowered, "instructions.caption ")) flags.instructionsCaption = e_.evaluateText(line.substr(21));
  }
}

void Machine::run() {
  while (!stack_.empty()) {
    // On abandon, every frame is dropped innermost first, restoring flags and depth. No closing
    // statements are sent to the host.
    if (e_.abandon_) {
      bool stopLineKept = false;
      while (!stack_.empty()) {
        Frame& f = stack_.back();
        // The line the run stopped on, innermost first: an if group's caller goes on from there.
        if (!stopLineKept && f.line > 0) {
          lastLine_ = f.line;
          stopLineKept = true;
        }
        if (f.restoreFlag) e_.questionActive_ = f.savedFlag;
        if (f.countsDepth) --e_.callDepth_;
        stack_.pop_back();
      }
      break;
    }
    if (stack_.back().type == Frame::Type::If) stepIf();
    else stepBody();
  }
}

void Machine::stepBody() {
  Frame& f = stack_.back();
  // A navigation frame pops as soon as a navigation is pending and records it in navigated_.
  if (f.navigation && e_.pendingNavigation_ != Navigation::None) {
    navigated_ = e_.pendingNavigation_;
    pop();
    return;
  }
  // Outside a body, the next head after the current line starts a new body, so a block runs one
  // body per head line, in order. When no head is left, the frame pops.
  if (!f.inBody) {
    const auto& heads = f.info->heads;
    while (f.nextHead < heads.size() && heads[f.nextHead] <= f.line) ++f.nextHead;
    if (f.nextHead >= heads.size()) {
      pop();
      return;
    }
    f.line = heads[f.nextHead++];
    f.inBody = true;
    return;
  }
  // At the line before the generated increment of a loop sub, loopPass runs the pass's end as one
  // step.
  if (f.info->loopTail == f.line + 1 && f.type == Frame::Type::Sub && loopPass(stack_.size() - 1)) return;
  ++f.line;
  if (f.line > f.table->capacity() && f.table == &e_.question_) {
    // A question-script block without its end line stops after the table's last slot.
    f.inBody = false;
    f.nextHead = f.info->heads.size();
    return;
  }
  // Outside the question table, a missing end line is reported. currentLine_ is set to the header
  // for the report so the problem names the block's start, then restored.
  if (f.line > f.table->capacity()) {
    const int header = f.info->heads.empty() ? 0 : f.info->heads[f.nextHead - 1];
    const std::string& end = f.info->endLine;
    f.inBody = false;
    f.nextHead = f.info->heads.size();
    const int previous = e_.currentLine_;
    e_.currentLine_ = header;
    e_.reportProblem("The block has no \"" + end + "\" line.");
    e_.currentLine_ = previous;
    return;
  }
  if (!budget()) return;
  const LineTable& table = *f.table;
  const int index = f.line;
  // The special lines and the onLine hook see the line before it executes. The hook may abandon
  // the run, and then the line does not execute.
  if (f.specials != kSpecialNone) applySpecial(f.specials, table.lowered(index), table.line(index));
  if (f.onLine) {
    e_.currentLine_ = index;
    (*f.onLine)(table.line(index), table.lowered(index));
    if (e_.abandon_) return;
  }
  // The pending navigation is cleared before each statement, so only a navigation set by this
  // statement ends the frame.
  if (f.navigation) e_.pendingNavigation_ = Navigation::None;
  const ScriptEngine::CompiledLine& c = e_.compiledFor(table, index);
  e_.currentLine_ = index;
  const std::string* text = nullptr;
  // execute may rewrite the statement into scratch_ and points text at the statement that ran. A
  // non-null result is a sub to call.
  const ScriptEngine::SubInfo* call = e_.execute(c, scratch_, text);
  afterStatement(stack_.size() - 1, call, *text, c, true);
}

void Machine::stepIf() {
  Frame& f = stack_.back();
  ++f.line;
  const LineTable& table = *f.table;
  if (f.line > table.capacity()) {
    // No end if before the table's end: the group ends on the last entry.
    f.line = table.capacity();
    pop();
    return;
  }
  if (table.isEndIf(f.line)) {
    pop();
    return;
  }
  // A false group skips its lines but pushes false frames for nested ifs, so each inner "end if"
  // closes its own group. For example, with a false if at 10 and an inner if at 12, "end if" at 14
  // closes the inner group and "end if" at 16 closes the outer one.
  if (!f.truth) {
    if (table.startsIf(f.line)) pushIf(table, f.line, false);
    return;
  }
  if (!budget()) return;
  const int index = f.line;
  const ScriptEngine::CompiledLine& c = e_.compiledFor(table, index);
  e_.currentLine_ = index;
  const std::string* text = nullptr;
  const ScriptEngine::SubInfo* call = e_.execute(c, scratch_, text);
  afterStatement(stack_.size() - 1, call, *text, c, false);
}

// The end of a pass of a loop sub, as one step: the increment, the If and, while the loop goes
// on, the Call that starts the next pass; the same statements run, with the same closing work and
// step counting, as when the frames take them one by one. false (nothing done) when the lines no
// longer read as generated (a declaration since may have changed them).
bool Machine::loopPass(size_t frameIndex) {
  Frame* f = &stack_[frameIndex];
  const ScriptEngine::SubInfo& info = *f->info;
  const LineTable& table = *f->table;
  const int tail = info.loopTail;
  const uint32_t generation = e_.variables_.generation();
  // Whether the tail lines read as generated is cached on the SubInfo for each variables
  // generation. The increment must be a plain assignment that is not an if and not an "end" line.
  // The condition must be an if, and the call a static call to this same sub.
  if (!info.tailChecked || info.tailGeneration != generation) {
    using Kind = ScriptEngine::Kind;
    const ScriptEngine::CompiledLine& increment = e_.compiledFor(table, tail);
    const ScriptEngine::CompiledLine& condition = e_.compiledFor(table, tail + 1);
    const ScriptEngine::CompiledLine& call = e_.compiledFor(table, tail + 2);
    const bool generated = increment.kind == Kind::Assignment && !increment.isIf &&
                           increment.lowered.compare(0, 4, "end ") != 0 && condition.isIf &&
                           condition.kind == Kind::Assignment && call.kind == Kind::Call && call.staticCall &&
                           call.callName == info.name;
    info.tailLines[0] = generated ? &increment : nullptr;
    info.tailLines[1] = &condition;
    info.tailLines[2] = &call;
    info.tailGeneration = generation;
    info.tailChecked = true;
  }
  if (!info.tailLines[0]) return false;
  const ScriptEngine::CompiledLine& increment = *info.tailLines[0];
  const ScriptEngine::CompiledLine& condition = *info.tailLines[1];
  const ScriptEngine::CompiledLine& call = *info.tailLines[2];

  const std::string* text = nullptr;
  // The increment.
  if (!budget()) return true;
  f->line = tail;
  e_.currentLine_ = tail;
  e_.execute(increment, scratch_, text);
  // After each statement, a shorter stack means the statement ended the run, so the pass stops
  // there.
  if (stack_.size() <= frameIndex || e_.abandon_) return true;
  // The If.
  if (!budget()) return true;
  f = &stack_[frameIndex];
  f->line = tail + 1;
  e_.currentLine_ = tail + 1;
  e_.execute(condition, scratch_, text);
  if (stack_.size() <= frameIndex) return true;
  const bool truth = e_.conditionTruth(condition);
  // A false or abandoned condition becomes an ordinary if frame at the condition line, and stepIf
  // skips to its end if.
  if (!truth || e_.abandon_) {
    pushIf(table, tail + 1, truth);
    return true;
  }
  // The Call: the next pass starts the sub over.
  if (!budget()) return true;
  e_.currentLine_ = tail + 2;
  const ScriptEngine::SubInfo* target = e_.execute(call, scratch_, text);
  if (stack_.size() <= frameIndex) return true;
  // A different target is run as a true if frame at the call line, with the new sub pushed above
  // it.
  if (target != &info) {
    // Not the loop's own sub after all: the general way, from inside the if group.
    pushIf(table, tail + 2, true);
    afterStatement(stack_.size() - 1, target, *text, call, false);
    return true;
  }
  // The frame is fetched again because executing statements may have grown the stack and moved its
  // frames.
  f = &stack_[frameIndex];
  f->line = 0;
  f->nextHead = 0;
  f->inBody = false;
  return true;
}

void Machine::afterStatement(size_t frameIndex, const ScriptEngine::SubInfo* call, const std::string& text,
                             const ScriptEngine::CompiledLine& c, bool checkEnd) {
  if (stack_.size() <= frameIndex) return;  // the statement ended this run
  if (call) {
    pushSub(*call, text);
    return;
  }
  Frame& f = stack_[frameIndex];
  // A rewritten statement is trimmed and lowered into lowered_ for the checks below. An unchanged
  // one reuses the compiled line's lowered text and its if flag.
  const bool unchanged = &text == &c.text || text == c.text;
  if (!unchanged) lowered_ = vb::lcase(vb::trim(text));
  const std::string& low = unchanged ? c.lowered : lowered_;
  if (unchanged ? c.isIf : startsIf(low)) {
    const bool truth = unchanged ? e_.conditionTruth(c) : e_.conditionTruth([&] {
      ScriptEngine::CompiledLine fresh;
      e_.compile(text, fresh);
      return fresh;
    }());
    // The if frame starts at the current line, and its end if later hands the line back through
    // pop.
    pushIf(*f.table, f.line, truth);
    return;
  }
  if (!checkEnd || !f.info) return;  // an if group's lines end on "end if", handled by its step
  const std::string& end = f.info->endLine;
  // Size and first character are compared before the full text as a cheap filter. Meeting the end
  // line closes the body, so the next step looks for another head.
  if (low.size() == end.size() && !low.empty() && low[0] == end[0] && low == end) f.inBody = false;
}

bool ScriptEngine::conditionTruth(const CompiledLine& c) {
  const ConditionParts& parts = c.condition;
  // With no operator, the problem is reported and the condition is false, so the group's lines are
  // skipped.
  if (parts.op == CompareOp::None) {
    reportProblem("The if has no comparison operator (=, >=, <=, !, >, <, <>, !=, ==); its lines are skipped.");
    return false;
  }
  auto fastValue = [&](const FastToken& t) {
    return t.type == FastToken::Type::Number ? t.number : numberRead(variables_.number(t.variable));
  };
  // Ordering comparisons use the precompiled tokens where possible, with variable numbers passed
  // through numberRead. When parseMode_ is None, both sides go through compareTexts instead.
  if (isNumericCompare(parts.op) && parseMode_ != ParseMode::None) {
    const double left = c.fastLeft ? fastValue(c.leftToken) : vb::val(evaluateText(parts.left));
    const double right = c.fastRight ? fastValue(c.rightToken) : vb::val(evaluateText(parts.right));
    return compareNumbers(parts.op, left, right);
  }
  return compareTexts(parts.op, evaluateText(parts.left), evaluateText(parts.right));
}

// ---------------------------------------------------------------------------------------------
// Entry points.

namespace {

// Counts native nesting of runs (a block that fires a window action that runs a block...).
constexpr int kMaxNestedRuns = 64;

}  // namespace

const ScriptEngine::SubInfo& ScriptEngine::subInfo(const std::string& name) {
  // Each sub's info is built once and cached by name. Its heads merge, in order, the positions of
  // lines that are the bare name and of "sub " + name lines.
  auto& slot = subs_[name];
  if (!slot) {
    slot = std::make_unique<SubInfo>();
    slot->name = name;
    slot->endLine = "end " + name;
    const auto& bare = runtime_.positionsOf(name);
    const auto& headed = runtime_.positionsOf("sub " + name);
    slot->heads.reserve(bare.size() + headed.size());
    std::merge(bare.begin(), bare.end(), headed.begin(), headed.end(), std::back_inserter(slot->heads));
    slot->loop = loopSubs_.count(name) > 0;
    // A loop sub with one head takes the first end line after that head. The four lines before it
    // must read if, call, end if, and those come before the end. For example, head 10 and end 30
    // need "end if" at 29, "call name" at 28 and an if at 27, which gives loopTail 26.
    if (slot->loop && slot->heads.size() == 1) {
      // The generated lines end the sub: increment, If, Call, End If, End.
      const auto& ends = runtime_.positionsOf(slot->endLine);
      const auto end = std::upper_bound(ends.begin(), ends.end(), slot->heads[0]);
      const int e = end == ends.end() ? 0 : *end;
      if (e - 4 > slot->heads[0] && runtime_.isEndIf(e - 1) && runtime_.lowered(e - 2) == "call " + name &&
          runtime_.startsIf(e - 3))
        slot->loopTail = e - 4;
    }
  }
  return *slot;
}

namespace {

bool enterRun(ScriptEngine& e, int depth) {
  // Up to 64 nested runs are allowed; the 65th is reported and not run.
  if (depth <= kMaxNestedRuns) return true;
  e.reportProblem("Endless recursion: blocks started each other " + std::to_string(kMaxNestedRuns) +
                  " levels deep; the innermost is not run.");
  return false;
}

}  // namespace

void ScriptEngine::runCallNow(const SubInfo& sub, const std::string& statement) {
  DepthGuard depth(runDepth_);
  if (!enterRun(*this, runDepth_)) return;
  // Only the outermost run resets the step count and abandon_, so nested runs share one budget.
  // abandon_ is cleared again at the end, so the next run starts fresh.
  if (runDepth_ == 1) {
    steps_ = 0;
    abandon_ = false;
  }
  Machine m(*this);
  m.pushSub(sub, statement);
  m.run();
  if (runDepth_ == 1) abandon_ = false;
}

void ScriptEngine::executeStatement(std::string& text) {
  CompiledLine c;
  compile(text, c);
  std::string rewritten;
  const std::string* statement = nullptr;
  const SubInfo* call = execute(c, rewritten, statement);
  // text is replaced by the statement that actually ran, which may be rewritten. A call runs at
  // once, in a run of its own.
  text = *statement;
  if (call) runCallNow(*call, text);
}

void ScriptEngine::handleIf(std::string& text, int& lineIndex) {
  if (!vb::startsWithIgnoreCase(text, "if ")) return;
  CompiledLine c;
  compile(text, c);
  const bool truth = conditionTruth(c);
  DepthGuard depth(runDepth_);
  if (!enterRun(*this, runDepth_)) return;
  Machine m(*this);
  // A host frame below the if receives the index of its end if.
  static const SubInfo none;
  // The placeholder block frame under the if receives the group's last line when the if frame
  // pops. lastLine() then returns it to the caller through lineIndex.
  const LineTable& table = questionActive_ ? question_ : runtime_;
  m.pushBlock(none, table, kSpecialNone, false, false);
  m.pushIf(table, lineIndex, truth);
  m.run();
  lineIndex = m.lastLine();
  text.clear();
}

void ScriptEngine::runSub(const std::string& name) { runCallNow(subInfo(name), {}); }

}  // namespace quiz::script
