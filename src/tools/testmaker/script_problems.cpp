#include "tools/testmaker/script_problems.h"

#include <algorithm>

#include "common/paths.h"
#include "common/vbtext.h"
#include "script/script_check.h"
#include "script/script_file.h"
#include "script/script_loader.h"

namespace quiz::testmaker {

namespace {

std::string withStatement(const script::ScriptProblem& p) {
  if (p.statement.empty()) return p.message;
  return p.message + " ('" + p.statement + "')";
}

}  // namespace

std::vector<Problem> runtimeScriptProblems(const std::string& folder, const std::string& file, std::string_view script) {
  std::vector<Problem> problems;
  std::vector<std::string> outside;  // includes named by a path outside the folder
  const std::string base = paths::withTrailingSeparator(folder);
  const script::IncludeReader read = [&](const std::string& name, std::string& content, std::string& id) {
    id = paths::resolveIn(base, name);
    if (name.empty()) return false;
    if (paths::readFile(id, content, script::kMaxScriptText)) return true;
    if (!paths::isAbsolute(name)) return false;
    // A path of the machine the test runs on, which this one need not have.
    outside.push_back(name);
    content.clear();
    return true;
  };
  const script::ScriptCheck check = script::checkScriptParts(script, read);
  // A problem is told at the file and line where its statement was written: the script itself or
  // the included file (named as its directive names it).
  const auto add = [&](const script::ScriptProblem& p, const script::LineOrigin* origin) {
    const std::string where = origin && !origin->file.empty() ? origin->file : file;
    const size_t line = origin ? static_cast<size_t>(std::max(origin->line, 0)) : 0;
    problems.push_back({where, line, Problem::Severity::Error, withStatement(p)});
  };
  for (size_t i = 0; i < check.loading.size(); ++i)
    add(check.loading[i], i < check.loadingOrigins.size() ? &check.loadingOrigins[i] : nullptr);
  for (const script::ScriptProblem& p : check.structure) {
    const auto statement = static_cast<size_t>(std::max(p.line, 0));  // a statement number of the table
    add(p, statement >= 1 && statement <= check.origins.size() ? &check.origins[statement - 1] : nullptr);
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
