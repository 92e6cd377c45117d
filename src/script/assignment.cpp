// The assignment stage (numeric and string assignments, file-backed values) and the store
// statements ($_var., $_session.).
#include <cmath>

#include "common/paths.h"
#include "common/vbtext.h"
#include "results/flat_tag_document.h"
#include "script/engine_internal.h"
#include "script/script_loader.h"
#include "script/string_functions.h"

namespace quiz::script {

namespace {

// The caller passes text that is already lower case, and the prefix is lower case too.
bool starts(const std::string& lowered, std::string_view prefix) {
  return lowered.size() >= prefix.size() && lowered.compare(0, prefix.size(), prefix) == 0;
}

// The text between the "(" that ends the prefix and the statement's last character.
std::string argumentOf(const std::string& text, size_t prefixLength) {
  // The result drops the statement's last character, the closing parenthesis. With prefixLength
  // 17, "$_session.remove(a,b)" gives "a,b". An empty argument gives "".
  if (text.size() <= prefixLength + 1) return {};
  return text.substr(prefixLength, text.size() - prefixLength - 1);
}

}  // namespace

// Walks the variable slots 1..limit in order. The assignment runs when its own index comes up, and
// each slot that may hold a file form is resolved in the same pass, including slots before the
// assigned one. Once past the assigned index, the walk stops early if no variable holds a file
// form at all.
void ScriptEngine::assignmentStageWithFileForms(const CompiledLine& c) {
  const int limit = variables_.limit();
  for (int i = 1; i <= limit; ++i) {
    if (i == c.assignIndex) assignOne(c);
    if (variables_.mayBeFileForm(i)) fileBackedValue(i);
    else if (i >= c.assignIndex && !variables_.anyFileForm()) break;
  }
}

// Combines the precompiled terms left to right with no precedence, as accumulate does. Variables
// are read through numberRead, so they count as what their number text reads back as.
bool ScriptEngine::fastArithmetic(const CompiledLine& c, double& result) {
  double acc = 0;
  for (const CompiledLine::Term& term : c.terms) {
    const FastToken& t = term.operand;
    const double number = t.type == FastToken::Type::Variable ? numberRead(variables_.number(t.variable)) : t.number;
    // Addition and subtraction of ordinary numbers need none of applyOperator's checks.
    if (term.op == '+' || term.op == '-') {
      const double sum = term.op == '+' ? acc + number : acc - number;
      // An infinite sum skips the shortcut and goes to checkedOperator, which reports the result
      // as out of range.
      if (std::isfinite(sum)) {
        acc = sum;
        continue;
      }
    }
    if (!checkedOperator(term.op, acc, number)) return false;
  }
  result = acc;
  return true;
}

bool ScriptEngine::checkedOperator(char op, double& accumulator, double number) {
  std::string problem;
  // On failure the problem text is reported, and the accumulator is left as it was.
  if (applyOperator(op, accumulator, number, problem)) return true;
  reportProblem(problem);
  return false;
}

bool ScriptEngine::substitutedArithmetic(const CompiledLine& c, double& result) {
  std::string problem;  // empty until an operator fails
  // The right side is substituted first; the substituted text is then accumulated.
  if (!accumulate(evaluateView(c.rhs), result, problem)) {
    reportProblem(problem);
    return false;
  }
  return true;
}

void ScriptEngine::stringAssignment(int i, const CompiledLine& c) {
  const std::string& rhs = c.rhs;
  // A "str." function result is trimmed and stored through setText. When the function gives no
  // value, the variable keeps its old text, and only a problem, if any, is reported.
  if (!c.rhsPlan && vb::startsWithIgnoreCase(rhs, "str.")) {  // a planned text is never a function
    const auto r = callStringFunction(rhs, [this](std::string_view s) { return evaluateText(s); });
    if (!r.problem.empty()) reportProblem(r.problem);
    if (r.value) variables_.setText(i, vb::trim(*r.value));
    return;
  }
  variables_.assignText(i, vb::trimView(evaluatePlanned(c.rhsPlan.get(), rhs)));
}

void ScriptEngine::fileBackedValue(int i) {
  if (!variables_.mayBeFileForm(i)) return;
  const std::string& value = variables_.text(i);
  const std::string lowered = vb::lcase(value);
  // If the file cannot be read, the variable is emptied and the problem reported, unless
  // createMissing succeeds in writing an empty file. Line breaks are normalized, and raw skips
  // substitution.
  auto readInto = [&](const std::string& dataPath, bool raw, bool createMissing) {
    const std::string path = resolvePath(dataPath);
    std::string content;
    if (!host_.readFile(path, content, paths::kMaxTextFileBytes)) {
      if (createMissing && host_.writeFile(path, "")) {
        content.clear();
      } else {
        variables_.setText(i, "");
        reportProblem("The file \"" + dataPath + "\" cannot be read.");
        return;
      }
    }
    std::string lines = content.empty() ? std::string() : normalizeLineBreaks(content);
    variables_.setText(i, raw ? lines : evaluateText(lines));
  };
  if (starts(lowered, "file.loadfile ")) {
    // 14 is the length of "file.loadfile ". The first comma part is the path, which is
    // substituted; a second part of "noparse" keeps the text raw, as in "file.loadfile data.txt,
    // noparse". This form creates a missing file; the "\\file:" and "\\rawfile:" forms do not.
    const std::vector<std::string> parts = vb::split(vb::trim(lowered.substr(14)), ",");
    const std::string path = parts.empty() ? std::string() : evaluateText(parts[0]);
    const bool raw = parts.size() > 1 && vb::lcase(vb::trim(parts[1])) == "noparse";
    readInto(vb::trim(path), raw, true);
  } else if (starts(lowered, "\\\\file:")) {
    readInto(vb::trim(evaluateText(vb::trim(lowered.substr(7)))), false, false);
  } else if (starts(lowered, "\\\\rawfile:")) {
    readInto(vb::trim(evaluateText(vb::trim(lowered.substr(10)))), true, false);
  } else if (starts(lowered, "[empty]") || starts(lowered, "\"\"")) {
    variables_.setText(i, "");
  }
}

// The number given to argumentOf is the length of each prefix, for example 20 for
// "$_var.setdatasource(".
void ScriptEngine::storeStatement(const std::string& text, const std::string& low) {
  if (starts(low, "$_var.setdatasource(")) {
    dataSource_.path = resolvePath(vb::trim(evaluateText(argumentOf(text, 20))));
  } else if (starts(low, "$_var.setrecordnumber(")) {
    // The record number is rounded half to even and kept only within -32768..32767. Outside that
    // range, the problem is reported and the previous record number stays.
    const double n = vb::roundHalfEven(vb::val(evaluateText(argumentOf(text, 22))));
    if (n >= -32768 && n <= 32767) dataSource_.recordNumber = static_cast<int>(n);
    else reportProblem("The record number is out of range.");
  } else if (starts(low, "$_var.setvalue(")) {
    // A record number of 0 becomes 1 even when nothing is written. Only the first two "=" parts
    // are used, so "a=b=c" sets a to b. An unreadable data source starts as an empty document. The
    // file is written, with a line break added, only when setElementValue returns true.
    if (dataSource_.recordNumber == 0) dataSource_.recordNumber = 1;
    const std::vector<std::string> parts = vb::split(argumentOf(text, 15), "=");
    if (parts.size() < 2 || dataSource_.path.empty()) return;
    const std::string name = vb::trim(evaluateText(vb::trim(parts[0])));
    const std::string value = vb::trim(evaluateText(vb::trim(parts[1])));
    std::string document;
    if (!host_.readFile(dataSource_.path, document, paths::kMaxTextFileBytes)) document.clear();
    if (results::setElementValue(document, name, dataSource_.recordNumber, value) &&
        !host_.writeFile(dataSource_.path, document + "\r\n"))
      reportProblem("The data source \"" + dataSource_.path + "\" cannot be written.");
  } else if (starts(low, "$_session.setvalue(")) {
    const std::vector<std::string> parts = vb::split(argumentOf(text, 19), "=");
    if (parts.size() < 2) return;
    sessionStore_.setValue(vb::trim(evaluateText(vb::trim(parts[0]))), vb::trim(evaluateText(vb::trim(parts[1]))));
  } else if (starts(low, "$_session.remove(")) {
    for (const std::string& name : vb::split(argumentOf(text, 17), ","))
      sessionStore_.remove(vb::trim(evaluateText(vb::trim(name))));
  } else if (starts(low, "$_session.populate(")) {
    const std::string source = vb::trim(evaluateText(argumentOf(text, 19)));
    std::string document;
    if (source.find(":\\") == std::string::npos && source.find("ttp://") != std::string::npos) {
      const FetchedPage page = host_.fetchPage(source);
      if (!page.html) {
        reportProblem("The page \"" + source + "\" cannot be loaded: " + page.problem + ".");
        return;
      }
      document = vb::replaceAll(vb::replaceAll(vb::replaceAll(*page.html, "&lt;", "<"), "&gt;", ">"), "&amp;", "&");
    } else if (!host_.readFile(resolvePath(source), document, paths::kMaxTextFileBytes)) {
      reportProblem("The file \"" + source + "\" cannot be read.");
      return;
    }
    results::populateFromDocument(document, [this](const std::string& name, const std::string& value) {
      sessionStore_.setValue(name, value);
    });
  } else if (starts(low, "$_session.clear")) {
    sessionStore_.clear();
  }
}

}  // namespace quiz::script
