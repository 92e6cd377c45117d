// ExecuteStatement: which meaning a statement has (the dispatch order), and running it.
#include <cmath>

#include "common/vbtext.h"
#include "script/engine_internal.h"
#include "script/vocabulary.h"

namespace quiz::script {

namespace {

// Case-sensitive: callers pass the lower-cased statement and lower-case prefixes, so in effect the
// test ignores case. The size check first makes a statement shorter than the prefix a plain miss.
bool starts(const std::string& lowered, std::string_view prefix) {
  return lowered.size() >= prefix.size() && lowered.compare(0, prefix.size(), prefix) == 0;
}

// The rest of a statement from 1-based character position `from`.
std::string restFrom(const std::string& text, size_t from) { return vb::mid(text, static_cast<long long>(from)); }

// "%V12% =" / "%S3% =" at the start: the variable number, 0 when absent.
int assignmentTarget(const std::string& text, bool& isString, size_t& prefixLength) {
  // Six characters is the shortest form, "%V1% =". Up to three digits are read (d stops at 5),
  // with no leading zero, and "% =" must follow them at once. Example: "%V12% = 5" stops d at 4,
  // finds "% =" there, and gives prefixLength 7 and target 12. isString and prefixLength change
  // only on success.
  if (text.size() < 6 || text[0] != '%' || (text[1] != 'V' && text[1] != 'S')) return 0;
  size_t d = 2;
  while (d < text.size() && d < 5 && text[d] >= '0' && text[d] <= '9') ++d;
  if (d == 2 || text[2] == '0' || text.compare(d, 3, "% =") != 0) return 0;
  isString = text[1] == 'S';
  prefixLength = d + 3;
  return std::stoi(text.substr(2, d - 2));
}

// Only the set of characters is checked, not their order, so a token such as "1-2" passes. Its
// value is whatever vb::val reads from it.
bool plainNumber(std::string_view token) {
  if (token.empty()) return false;
  bool digit = false;
  for (char c : token) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != '+' && c != '-') return false;
  }
  return digit;
}

// A token that substitution leaves alone or turns into a number only: a numbered numeric variable
// within the limit, or a plain number.
bool fastToken(std::string_view token, int limit, FastToken& out) {
  // Only numeric "%V...%" tokens qualify, never "%S...%". The i > 99 test rejects a fourth digit
  // before it is added: "%V100%" gives 100, but "%V1000%" is refused. Any character other than a
  // digit between "%V" and the last "%" also refuses the token.
  if (token.size() >= 4 && token[0] == '%' && token[1] == 'V' && token.back() == '%' && token[2] != '0') {
    int i = 0;
    for (size_t k = 2; k + 1 < token.size(); ++k) {
      if (token[k] < '0' || token[k] > '9' || i > 99) return false;
      i = i * 10 + (token[k] - '0');
    }
    // A variable beyond the current limit is not fast, so the line falls back to the ordinary path
    // for it.
    if (i < 1 || i > limit) return false;
    out.type = FastToken::Type::Variable;
    out.variable = i;
    return true;
  }
  if (plainNumber(token)) {
    out.type = FastToken::Type::Number;
    out.number = vb::val(token);
    return true;
  }
  return false;
}

enum class Match : uint8_t { Prefix, Exact, Anywhere };

// The dispatch table: the first row whose keyword the lower-cased statement begins with (Exact:
// equals; Anywhere: contains) decides what the statement is. A statement that no row matches goes
// to the assignment stage. The `command.` rows come first: a statement that begins with
// "command." is never taken for any other row.
struct StatementRow {
  std::string_view text;
  Match match;
  ScriptEngine::Kind kind;
  CommandKind command;  // for Kind::HostCommand
};

using K = ScriptEngine::Kind;
using C = CommandKind;
// Rows are tried in order, so every longer keyword sits above the shorter one it begins with:
// "command.showmessage " and "command.click " above "command.", and "email.mailfile" above
// "email.". An "if " statement matches no row, so compile sends it on to the assignment stage with
// no target. The fixed offsets in executeOther count these keywords' lengths: "goto " and "call "
// are both five characters, so the name starts at character 6.
constexpr StatementRow kStatements[] = {
    {"setproperty", Match::Prefix, K::HostCommand, C::SetProperty},
    {"command.showmessage ", Match::Prefix, K::ShowMessage, C::CommandDot},
    {"command.click ", Match::Prefix, K::CommandClick, C::CommandDot},
    {"command.", Match::Prefix, K::HostCommand, C::CommandDot},
    {"$_var.", Match::Prefix, K::VarStatement, C::CommandDot},
    {"$_session.", Match::Prefix, K::SessionStatement, C::CommandDot},
    {"file.", Match::Prefix, K::HostCommand, C::File},
    {"dim", Match::Prefix, K::Dim, C::CommandDot},
    {"message", Match::Prefix, K::Message, C::CommandDot},
    {"goto", Match::Prefix, K::Call, C::CommandDot},
    {"call", Match::Prefix, K::Call, C::CommandDot},
    {"%qindex% = ", Match::Prefix, K::QuestionIndex, C::CommandDot},
    {"$q.setindex ", Match::Prefix, K::QuestionIndex, C::CommandDot},
    {"display", Match::Prefix, K::HostCommand, C::Display},
    {"play", Match::Prefix, K::HostCommand, C::Play},
    {"jumpto.q.number", Match::Prefix, K::HostCommand, C::JumpToNumber},
    {"jumpto.q.qid", Match::Prefix, K::HostCommand, C::JumpToQid},
    {"refresh", Match::Exact, K::HostCommand, C::Refresh},
    {"splashimage", Match::Prefix, K::HostCommand, C::SplashImage},
    {"end", Match::Exact, K::HostCommand, C::End},
    {"print", Match::Prefix, K::HostCommand, C::Print},
    {"save", Match::Prefix, K::HostCommand, C::Save},
    {"vsave", Match::Prefix, K::HostCommand, C::VSave},
    {"mailfile", Match::Prefix, K::HostCommand, C::MailFile},
    {"email.mailfile", Match::Prefix, K::HostCommand, C::MailFile},
    {"mailtext", Match::Prefix, K::HostCommand, C::MailText},
    {"email.mailtext", Match::Prefix, K::HostCommand, C::MailText},
    {"endapp", Match::Exact, K::HostCommand, C::EndApp},
    {"session.", Match::Prefix, K::HostCommand, C::Session},
    {"shell ", Match::Prefix, K::HostCommand, C::Shell},
    {"test.q.", Match::Prefix, K::HostCommand, C::TestQ},
    {"click", Match::Prefix, K::Click, C::CommandDot},
    {".move", Match::Anywhere, K::HostCommand, C::Move},
    {"command ", Match::Prefix, K::HostCommand, C::CommandLine},
    {"runwait", Match::Prefix, K::HostCommand, C::RunWait},
    {"pause", Match::Prefix, K::HostCommand, C::Pause},
    {"email.", Match::Prefix, K::EmailSetting, C::CommandDot},
    {"%smtp% = ", Match::Prefix, K::MailSetting, C::CommandDot},
    {"%mailto% = ", Match::Prefix, K::MailSetting, C::CommandDot},
    {"%mailfrom% = ", Match::Prefix, K::MailSetting, C::CommandDot},
    {"domethod", Match::Prefix, K::HostCommand, C::DoMethod},
    {"defvar", Match::Prefix, K::DefVar, C::CommandDot},
    {"parsevar", Match::Prefix, K::ParseVar, C::CommandDot},
    {"setformelement(", Match::Prefix, K::SetFormElement, C::CommandDot},
};

// The targets of click and command.click that press a control of the main window (besides
// "next", "back" and "optiona" ... "optioni").
constexpr std::string_view kClickTargets[] = {"print", "help", "hint", "show", "end", "review", "qbutton", "mark"};

// Returns a pointer into the static table, valid for the whole run, or null when no row matches.
const StatementRow* statementRow(const std::string& lowered) {
  for (const StatementRow& row : kStatements) {
    const bool hit = row.match == Match::Exact      ? lowered == row.text
                     : row.match == Match::Prefix   ? starts(lowered, row.text)
                                                    : lowered.find(row.text) != std::string::npos;
    if (hit) return &row;
  }
  return nullptr;
}

}  // namespace

// The compiled line keeps the variables' generation; compileSlot compiles again when that changes.
// Declared names are replaced first, so the kind, condition and target all come from the replaced
// text.
void ScriptEngine::compile(std::string_view written, CompiledLine& c) const {
  c = CompiledLine{};
  c.compiled = true;
  c.generation = variables_.generation();
  c.text = variables_.hasDeclarations() ? variables_.replaceDeclaredNames(written) : std::string(written);
  c.changed = c.text != written;
  c.lowered = vb::lcase(c.text);
  const std::string& low = c.lowered;
  c.isIf = starts(low, "if ");
  if (c.isIf) {
    // The condition is the text after "if ", its first three characters.
    c.condition = splitCondition(std::string_view(c.text).substr(3));
    c.fastLeft = fastToken(c.condition.left, variables_.limit(), c.leftToken);
    c.fastRight = fastToken(c.condition.right, variables_.limit(), c.rightToken);
  }

  if (const StatementRow* row = statementRow(low)) {
    c.kind = row->kind;
    c.command = row->command;
    if (c.kind == Kind::Call) {
      // The name starts after "goto " or "call ". For example, "call Main" gives the static name
      // "main", while "call %S1%" contains '%' and is resolved on every run.
      const std::string rest = restFrom(c.text, 6);
      // No character that could begin a name or a variable: substitution leaves the name alone.
      if (rest.find_first_of("$%[()#. ") == std::string::npos) {
        c.staticCall = true;
        c.callName = vb::lcase(rest);
      }
    }
    return;
  }

  c.kind = Kind::Assignment;
  bool isString = false;
  size_t prefix = 0;
  const int target = assignmentTarget(c.text, isString, prefix);
  // A target of 0, or one above the limit, leaves assignIndex at 0.
  if (target >= 1 && target <= variables_.limit()) {
    c.assignIndex = target;
    c.assignString = isString;
    // prefix covers "%V1% =", so prefix + 1 also skips the blank after "=". For example, "%V1% =
    // 5" has prefix 6 and right side "5", and "%V1% =" alone gives an empty right side.
    c.rhs = prefix + 1 < c.text.size() ? c.text.substr(prefix + 1) : std::string();
    // A right side that begins with "str." is left to the string functions and gets no plan.
    if (isString && !vb::startsWithIgnoreCase(c.rhs, "str.")) c.rhsPlan = planSubstitution(c.rhs);
    if (!isString) {
      // The right side is split at single blanks. A one-character operator token sets the operator
      // for the next term, which starts as '+'. Every other token must be fast, or the fast form
      // is dropped for the whole line. Example: "%V2% * 3" gives the terms ('+', V2) and ('*', 3).
      // Double blanks yield empty tokens, which are skipped.
      c.fastNumeric = true;
      char op = '+';
      size_t i = 0;
      while (i <= c.rhs.size() && c.fastNumeric) {
        size_t end = c.rhs.find(' ', i);
        if (end == std::string::npos) end = c.rhs.size();
        const std::string_view token = std::string_view(c.rhs).substr(i, end - i);
        if (token.size() == 1 && (token[0] == '+' || token[0] == '-' || token[0] == '*' || token[0] == '/' || token[0] == '\\')) {
          op = token[0];
        } else if (!token.empty()) {
          FastToken t{};
          if (fastToken(token, variables_.limit(), t)) c.terms.push_back({op, t});
          else c.fastNumeric = false;
        }
        i = end + 1;
      }
    }
  }
}

// The cache is chosen by the table's identity: the question table or any other. It is sized
// capacity + 1 so that the 1-based index is used directly. Slots hold unique_ptrs, so a returned
// reference survives the vector being resized. An index outside 1..capacity is compiled anew each
// time into one shared line, which the next such call overwrites.
const ScriptEngine::CompiledLine& ScriptEngine::compileSlot(const LineTable& table, int index) {
  auto& cache = &table == &question_ ? questionCompiled_ : runtimeCompiled_;
  if (cache.size() != static_cast<size_t>(table.capacity()) + 1) cache.resize(static_cast<size_t>(table.capacity()) + 1);
  if (index < 1 || index > table.capacity()) {
    if (!outsideLine_) outsideLine_ = std::make_unique<CompiledLine>();
    compile(table.line(index), *outsideLine_);
    return *outsideLine_;
  }
  auto& slot = cache[static_cast<size_t>(index)];
  if (!slot) slot = std::make_unique<CompiledLine>();
  if (!slot->compiled || slot->generation != variables_.generation()) compile(table.line(index), *slot);
  return *slot;
}

// A host command works on a copy in rewritten, because the host receives it as a modifiable
// string. statement then points at that copy, and afterStatement sees any change the host made.
// The previous current statement is put back at the end, so a statement executed while another
// runs does not leave its own behind.
const ScriptEngine::SubInfo* ScriptEngine::execute(const CompiledLine& c, std::string& rewritten,
                                                   const std::string*& statement) {
  statement = &c.text;
  if (c.kind == Kind::HostCommand) {
    rewritten.assign(c.text);
    statement = &rewritten;
  }
  const std::string& text = *statement;
  const std::string* previous = currentStatement_;
  currentStatement_ = &text;
  const SubInfo* call = nullptr;
  if (c.kind == Kind::Assignment) {
    assignmentStage(c);
  } else if (c.kind == Kind::Call) {
    call = executeCall(c, text);
  } else {
    executeOther(c, rewritten, text);
  }
  // The closing work of a call follows the sub it runs; the runner does it then.
  if (!call) host_.afterStatement(text);
  currentStatement_ = previous;
  return call;
}

// A static name is looked up once, and the SubInfo is kept in the compiled line. subInfo yields a
// reference, so a call always returns a sub and execute then skips afterStatement.
const ScriptEngine::SubInfo* ScriptEngine::executeCall(const CompiledLine& c, const std::string& text) {
  if (c.staticCall && parseMode_ != ParseMode::None) {
    if (!c.callTarget) c.callTarget = &subInfo(c.callName);
    return c.callTarget;
  }
  return &subInfo(vb::lcase(evaluateText(restFrom(text, 6))));
}

// Each restFrom position is the keyword length plus one. For example, "message " has eight
// characters, so the text starts at 9. "%qindex% = " has 11, so the value starts at 12.
void ScriptEngine::executeOther(const CompiledLine& c, std::string& rewritten, const std::string& text) {
  switch (c.kind) {
    case Kind::HostCommand: host_.command(c.command, rewritten); break;
    case Kind::VarStatement:
    case Kind::SessionStatement: storeStatement(text, c.lowered); break;
    case Kind::Dim:
      if (!variables_.declare(vb::trim(restFrom(text, 5))))
        reportProblem("No more than " + std::to_string(kDeclaredSlots) + " names of one kind can be declared.");
      break;
    case Kind::Message: messageStatement(restFrom(text, 9)); break;
    case Kind::ShowMessage: messageStatement(restFrom(text, 21)); break;
    case Kind::QuestionIndex: {
      const bool percentForm = starts(c.lowered, "%qindex% = ");
      const std::string value = vb::trim(evaluateText(restFrom(text, percentForm ? 12 : 13)));
      // The value is rounded half to even, so "3.5" and "4.5" both give 4. A non-numeric value, or
      // one outside -32768..32767, leaves the question index as it was.
      const double n = vb::roundHalfEven(vb::val(value));
      if (vb::isNumeric(value) && n >= -32768 && n <= 32767) questionIndex_ = static_cast<int>(n);
      break;
    }
    case Kind::Click: clickStatement(vb::lcase(vb::trim(evaluateText(restFrom(text, 7))))); break;
    case Kind::CommandClick: clickStatement(vb::lcase(vb::trim(evaluateText(restFrom(text, 15))))); break;
    case Kind::EmailSetting:
      // The "email.set..." forms trim their value; the "%...% = " forms below keep it as
      // substitution gives it. Other "email." statements change nothing.
      if (starts(c.lowered, "email.setsmtp")) email_.server = vb::trim(evaluateText(restFrom(text, 15)));
      else if (starts(c.lowered, "email.setmailto")) email_.recipient = vb::trim(evaluateText(restFrom(text, 17)));
      else if (starts(c.lowered, "email.setmailfrom")) email_.sender = vb::trim(evaluateText(restFrom(text, 19)));
      break;
    case Kind::MailSetting:
      if (starts(c.lowered, "%smtp% = ")) email_.server = evaluateText(restFrom(text, 10));
      else if (starts(c.lowered, "%mailto% = ")) email_.recipient = evaluateText(restFrom(text, 12));
      else email_.sender = evaluateText(restFrom(text, 14));
      break;
    case Kind::DefVar: {
      // The count is rounded, then clamped to 0..kMaxVariables. For example, a negative value
      // gives a limit of 0.
      const double n = vb::roundHalfEven(vb::val(vb::trim(evaluateText(vb::trim(restFrom(text, 8))))));
      variables_.setLimit(n < 0 ? 0 : n > kMaxVariables ? kMaxVariables : static_cast<int>(n));
      break;
    }
    case Kind::ParseVar: {
      const std::string word = vb::lcase(vb::trim(evaluateText(restFrom(text, 10))));
      // Any other word leaves the parse mode unchanged.
      if (word == "normal") parseMode_ = ParseMode::Normal;
      else if (word == "recursive") parseMode_ = ParseMode::Recursive;
      else if (word == "none") parseMode_ = ParseMode::None;
      break;
    }
    case Kind::SetFormElement:
      // This acts only while the "OnShowHtmlDocument" event runs. The argument lies between
      // "setformelement(" (15 characters) and the last character. Example: "setFormElement(name =
      // %S1%)" gives the name "name" and the substituted %S1% as its value. Without '=', the whole
      // argument is the name and the value is empty.
      if (currentEvent_ == "OnShowHtmlDocument" && text.size() > 16) {
        const std::string argument = text.substr(15, text.size() - 16);
        const size_t eq = argument.find('=');
        const std::string name = vb::trim(evaluateText(argument.substr(0, eq)));
        const std::string value = eq == std::string::npos ? std::string() : vb::trim(evaluateText(argument.substr(eq + 1)));
        host_.setFormElement(name, value);
      }
      break;
    case Kind::Assignment:
    case Kind::Call: break;
    case Kind::Nothing: break;
  }
}

void ScriptEngine::messageStatement(const std::string& rest) {
  showInformation(host_.prompts(), host_.promptValues(), evaluateText(rest), "");
}

// "next" and "back" are only recorded as the pending navigation. The listed targets and "optiona"
// to "optioni" go to the host. Anything else, such as "optionj", is ignored.
void ScriptEngine::clickStatement(const std::string& target) {
  if (target == "next") {
    pendingNavigation_ = Navigation::Next;
    return;
  }
  if (target == "back") {
    pendingNavigation_ = Navigation::Back;
    return;
  }
  for (auto t : kClickTargets)
    if (target == t) return host_.click(target);
  if (target.size() == 7 && target.compare(0, 6, "option") == 0 && target[6] >= 'a' && target[6] <= 'i')
    host_.click(target);
}

// Keywords are added in table order, exactly as written, with any trailing blank or "(".
void statementKeywords(std::vector<std::string>& out) {
  for (const StatementRow& row : kStatements) out.emplace_back(row.text);
}

// "next", "back" and the option letters are not among these names.
void clickTargetNames(std::vector<std::string>& out) {
  for (auto t : kClickTargets) out.emplace_back(t);
}

}  // namespace quiz::script
