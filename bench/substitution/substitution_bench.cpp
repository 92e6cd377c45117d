// Times a string assignment whose values bring in their own names again, so that the substitution
// runs to its limits (20,000 replacements or 16 MiB), against the assignment of a plain value of
// the same length. A substitution costs time in proportion to the text it makes, so the ratio
// stays small; when each replacement moved the whole text after it, the first took seconds and
// the ratio was about 200. The input is the one the plan fuzz target found (the test
// folder's regression copy): a text, %S1%, %S2%, the title and the parse mode, split at NUL bytes.
//   substitution_bench [INPUT] [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/console_script_host.h"
#include "common/paths.h"
#include "common/random.h"
#include "script/script_engine.h"

namespace {

struct Timing {
  double seconds = 1e300;
  std::string result;
};

// The best of a few runs of the assignment "%S9% = text" with the values given.
Timing timeAssignment(quiz::script::ScriptEngine& engine, const std::vector<std::string>& parts, int runs) {
  Timing t;
  for (int r = 0; r < runs; ++r) {
    quiz::Random::instance().seed(7);
    engine.setParseMode(!parts[4].empty() && parts[4][0] == 'r' ? quiz::script::ParseMode::Recursive
                                                               : quiz::script::ParseMode::Normal);
    engine.variables().setText(1, parts[1]);
    engine.variables().setText(2, parts[2]);
    std::string statement = "%S9% = " + parts[0];
    const auto start = std::chrono::steady_clock::now();
    engine.executeStatement(statement);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    t.seconds = std::min(t.seconds, s);
    t.result = engine.variables().text(9);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string inputPath = argc > 1 ? argv[1] : QUIZ_SELF_REFERRING_INPUT;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  std::string input;
  if (!quiz::paths::readFile(inputPath, input, 4096)) {
    std::fprintf(stderr, "cannot read %s\n", inputPath.c_str());
    return 2;
  }
  std::vector<std::string> parts(1);
  for (char c : input) {
    if (c == '\0' && parts.size() < 5) parts.emplace_back();
    else parts.back() += c;
  }
  parts.resize(5);

  quiz::bench::ConsoleScriptHost host;
  host.title = parts[3];
  quiz::script::ScriptEngine engine(host);
  engine.setTestFolder("/nonexistent/");
  const Timing self = timeAssignment(engine, parts, runs);

  // The reference: a value of the same length and the same characters, except that nothing in it
  // can begin a name, assigned the same way.
  std::string plain = self.result;
  for (char& c : plain)
    if (std::string_view("$%eEsSrRgG[").find(c) != std::string_view::npos) c = '.';
  const Timing reference = timeAssignment(engine, {"%S1%", plain, "", parts[3], ""}, runs);
  if (reference.result != plain || self.result.empty()) {
    std::fprintf(stderr, "unexpected results: %zu and %zu characters\n", self.result.size(), reference.result.size());
    return 1;
  }
  std::printf("self-referring values: %zu characters in %.3f ms; a plain value of that length: %.3f ms\n",
              self.result.size(), self.seconds * 1e3, reference.seconds * 1e3);
  const double ratio = self.seconds / reference.seconds;
  std::printf("substitution ratio %.2f goal 2\n", ratio);
  return ratio <= 2 ? 0 : 1;
}
