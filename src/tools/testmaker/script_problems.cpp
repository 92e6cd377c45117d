#include "tools/testmaker/script_problems.h"

#include <algorithm>

#include "common/paths.h"
#include "common/vbtext.h"
#include "script/script_check.h"
#include "script/script_loader.h"

namespace quiz::testmaker {

namespace {

std::string withStatement(const script::ScriptProblem& p) {
  if (p.statement.empty()) return p.message;
  return p.message + " ('" + p.statement + "')";
}

std::string withoutTabs(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\t'), s.end());
  return s;
}

}  // namespace

std::vector<size_t> statementLines(const std::vector<std::string>& statements, std::string_view script) {
  std::vector<std::string> written;
  for (const std::string& line : vb::split(script::normalizeLineBreaks(script), "\r\n"))
    written.push_back(withoutTabs(line));
  std::vector<size_t> lines(statements.size(), 0);
  size_t from = 0;  // the written line where the search for the next statement starts
  for (size_t s = 0; s < statements.size(); ++s) {
    if (statements[s].empty()) continue;
    for (size_t w = from; w < written.size(); ++w) {
      if (written[w].find(statements[s]) == std::string::npos) continue;
      lines[s] = w + 1;
      from = w;  // a line may hold several statements (" :: ")
      break;
    }
  }
  return lines;
}

std::vector<Problem> runtimeScriptProblems(const std::string& folder, const std::string& file, std::string_view script) {
  std::vector<Problem> problems;
  std::vector<std::string> outside;  // includes named by a path outside the folder
  const std::string base = paths::withTrailingSeparator(folder);
  const script::IncludeReader read = [&](const std::string& name, std::string& content, std::string& id) {
    id = paths::resolveIn(base, name);
    if (name.empty()) return false;
    if (paths::readFile(id, content)) return true;
    if (!paths::isAbsolute(name)) return false;
    // A path of the machine the test runs on, which this one need not have.
    outside.push_back(name);
    content.clear();
    return true;
  };
  const script::ScriptCheck check = script::checkScriptParts(script, read);
  const std::vector<size_t> lines = statementLines(check.statements, script);
  const size_t writtenLines = vb::split(script::normalizeLineBreaks(script), "\r\n").size();
  for (const script::ScriptProblem& p : check.loading) {
    // A line past the written text counts statements (too many of them), not written lines.
    const size_t line = static_cast<size_t>(std::max(p.line, 0));
    problems.push_back({file, line <= writtenLines ? line : 0, Problem::Severity::Error, withStatement(p)});
  }
  for (const script::ScriptProblem& p : check.structure) {
    const size_t statement = static_cast<size_t>(std::max(p.line, 0));
    const size_t line = statement >= 1 && statement <= lines.size() ? lines[statement - 1] : 0;
    problems.push_back({file, line, Problem::Severity::Error, withStatement(p)});
  }
  for (const std::string& name : outside)
    problems.push_back({file, 0, Problem::Severity::Warning,
                        "the included file '" + name + "' is outside the test folder and is not checked"});
  return problems;
}

std::vector<Problem> questionScriptProblems(size_t record, std::string_view field) {
  std::vector<Problem> problems;
  for (const script::ScriptProblem& p : script::checkQuestionScript(field)) {
    std::string where = "the question script";
    if (p.line > 0) where += ", line " + std::to_string(p.line);
    problems.push_back({"qzqd.dat", record, Problem::Severity::Error, where + ": " + withStatement(p)});
  }
  return problems;
}

}  // namespace quiz::testmaker
