#pragma once
// A problem found in a test's script: where (a line of the processed script, or of a source text
// while it is being loaded) and what.
#include <string>
#include <vector>

namespace quiz::script {

struct ScriptProblem {
  int line = 0;            // 1-based; 0 when the problem has no line
  std::string message;
  std::string statement;   // the statement concerned, when there is one
  bool operator==(const ScriptProblem&) const = default;
};

using ScriptProblems = std::vector<ScriptProblem>;

// "Line 12: message" (or the message alone without a line), followed by the statement.
std::string describeProblem(const ScriptProblem& problem);

}  // namespace quiz::script
