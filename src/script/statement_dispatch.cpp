// ExecuteStatement: which meaning a statement has (the dispatch order), and running it.
#include <cmath>

#include "common/vbtext.h"
#include "script/engine_internal.h"

namespace quiz::script {

namespace {

bool starts(const std::string& lowered, std::string_view prefix) {
  return lowered.size() >= prefix.size() && lowered.compare(0, prefix.size(), prefix) == 0;
}

// The rest of a statement from 1-based character position `from`.
std::string restFrom(const std::string& text, size_t from) { return vb::mid(text, static_cast<long long>(from)); }

// "%V12% =" / "%S3% =" at the start: the variable number, 0 when absent.
int assignmentTarget(const std::string& text, bool& isString, size_t& prefixLength) {
  if (text.size() < 6 || text[0] != '%' || (text[1] != 'V' && text[1] != 'S')) return 0;
  size_t d = 2;
  while (d < text.size() && d < 5 && text[d] >= '0' && text[d] <= '9') ++d;
  if (d == 2 || text[2] == '0' || text.compare(d, 3, "% =") != 0) return 0;
  isString = text[1] == 'S';
  prefixLength = d + 3;
  return std::stoi(text.substr(2, d - 2));
}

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
  if (token.size() >= 4 && token[0] == '%' && token[1] == 'V' && token.back() == '%' && token[2] != '0') {
    int i = 0;
    for (size_t k = 2; k + 1 < token.size(); ++k) {
      if (token[k] < '0' || token[k] > '9' || i > 99) return false;
      i = i * 10 + (token[k] - '0');
    }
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

struct CommandPrefix {
  std::string_view text;
  bool exact;
  CommandKind kind;
};

}  // namespace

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
    c.condition = splitCondition(std::string_view(c.text).substr(3));
    c.fastLeft = fastToken(c.condition.left, variables_.limit(), c.leftToken);
    c.fastRight = fastToken(c.condition.right, variables_.limit(), c.rightToken);
  }

  auto host = [&](CommandKind kind) {
    c.kind = Kind::HostCommand;
    c.command = kind;
  };
  if (starts(low, "setproperty")) return host(CommandKind::SetProperty);
  if (starts(low, "command.")) {
    if (starts(low, "command.showmessage ")) c.kind = Kind::ShowMessage;
    else if (starts(low, "command.click ")) c.kind = Kind::CommandClick;
    else host(CommandKind::CommandDot);
    return;
  }
  if (starts(low, "$_var.")) { c.kind = Kind::VarStatement; return; }
  if (starts(low, "$_session.")) { c.kind = Kind::SessionStatement; return; }
  if (starts(low, "file.")) return host(CommandKind::File);
  if (starts(low, "dim")) { c.kind = Kind::Dim; return; }
  if (starts(low, "message")) { c.kind = Kind::Message; return; }
  if (starts(low, "goto") || starts(low, "call")) {
    c.kind = Kind::Call;
    const std::string rest = restFrom(c.text, 6);
    // No character that could begin a name or a variable: substitution leaves the name alone.
    if (rest.find_first_of("$%[()#. ") == std::string::npos) {
      c.staticCall = true;
      c.callName = vb::lcase(rest);
    }
    return;
  }
  if (starts(low, "%qindex% = ") || starts(low, "$q.setindex ")) { c.kind = Kind::QuestionIndex; return; }

  static constexpr CommandPrefix kCommands[] = {
      {"display", false, CommandKind::Display},        {"play", false, CommandKind::Play},
      {"jumpto.q.number", false, CommandKind::JumpToNumber}, {"jumpto.q.qid", false, CommandKind::JumpToQid},
      {"refresh", true, CommandKind::Refresh},          {"splashimage", false, CommandKind::SplashImage},
      {"end", true, CommandKind::End},                  {"print", false, CommandKind::Print},
      {"save", false, CommandKind::Save},               {"vsave", false, CommandKind::VSave},
      {"mailfile", false, CommandKind::MailFile},       {"email.mailfile", false, CommandKind::MailFile},
      {"mailtext", false, CommandKind::MailText},       {"email.mailtext", false, CommandKind::MailText},
      {"endapp", true, CommandKind::EndApp},            {"session.", false, CommandKind::Session},
      {"shell ", false, CommandKind::Shell},            {"test.q.", false, CommandKind::TestQ},
  };
  for (const auto& p : kCommands)
    if (p.exact ? low == p.text : starts(low, p.text)) return host(p.kind);
  if (starts(low, "click")) { c.kind = Kind::Click; return; }
  if (low.find(".move") != std::string::npos) return host(CommandKind::Move);
  if (starts(low, "command ")) return host(CommandKind::CommandLine);
  if (starts(low, "runwait")) return host(CommandKind::RunWait);
  if (starts(low, "pause")) return host(CommandKind::Pause);
  if (starts(low, "email.")) { c.kind = Kind::EmailSetting; return; }
  if (starts(low, "%smtp% = ") || starts(low, "%mailto% = ") || starts(low, "%mailfrom% = ")) {
    c.kind = Kind::MailSetting;
    return;
  }
  if (starts(low, "domethod")) return host(CommandKind::DoMethod);
  if (starts(low, "defvar")) { c.kind = Kind::DefVar; return; }
  if (starts(low, "parsevar")) { c.kind = Kind::ParseVar; return; }
  if (starts(low, "setformelement(")) { c.kind = Kind::SetFormElement; return; }

  c.kind = Kind::Assignment;
  bool isString = false;
  size_t prefix = 0;
  const int target = assignmentTarget(c.text, isString, prefix);
  if (target >= 1 && target <= variables_.limit()) {
    c.assignIndex = target;
    c.assignString = isString;
    c.rhs = prefix + 1 < c.text.size() ? c.text.substr(prefix + 1) : std::string();
    if (isString && !vb::startsWithIgnoreCase(c.rhs, "str.")) c.rhsPlan = planSubstitution(c.rhs);
    if (!isString) {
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

const ScriptEngine::SubInfo* ScriptEngine::executeCall(const CompiledLine& c, const std::string& text) {
  if (c.staticCall && parseMode_ != ParseMode::None) {
    if (!c.callTarget) c.callTarget = &subInfo(c.callName);
    return c.callTarget;
  }
  return &subInfo(vb::lcase(evaluateText(restFrom(text, 6))));
}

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
      const double n = vb::roundHalfEven(vb::val(value));
      if (vb::isNumeric(value) && n >= -32768 && n <= 32767) questionIndex_ = static_cast<int>(n);
      break;
    }
    case Kind::Click: clickStatement(vb::lcase(vb::trim(evaluateText(restFrom(text, 7))))); break;
    case Kind::CommandClick: clickStatement(vb::lcase(vb::trim(evaluateText(restFrom(text, 15))))); break;
    case Kind::EmailSetting:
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
      const double n = vb::roundHalfEven(vb::val(vb::trim(evaluateText(vb::trim(restFrom(text, 8))))));
      variables_.setLimit(n < 0 ? 0 : n > kMaxVariables ? kMaxVariables : static_cast<int>(n));
      break;
    }
    case Kind::ParseVar: {
      const std::string word = vb::lcase(vb::trim(evaluateText(restFrom(text, 10))));
      if (word == "normal") parseMode_ = ParseMode::Normal;
      else if (word == "recursive") parseMode_ = ParseMode::Recursive;
      else if (word == "none") parseMode_ = ParseMode::None;
      break;
    }
    case Kind::SetFormElement:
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

void ScriptEngine::clickStatement(const std::string& target) {
  if (target == "next") {
    pendingNavigation_ = Navigation::Next;
    return;
  }
  if (target == "back") {
    pendingNavigation_ = Navigation::Back;
    return;
  }
  static constexpr std::string_view kTargets[] = {"print", "help", "hint", "show", "end", "review", "qbutton", "mark"};
  for (auto t : kTargets)
    if (target == t) return host_.click(target);
  if (target.size() == 7 && target.compare(0, 6, "option") == 0 && target[6] >= 'a' && target[6] <= 'i')
    host_.click(target);
}

}  // namespace quiz::script
