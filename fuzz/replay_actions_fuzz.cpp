// Any bytes as a replay action file: every action has a verb without blanks and a line within the
// file, actions keep the file's order, the queue hands them out in that order, and a number
// argument read within a range is within it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/replay_actions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quiz::replay;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::vector<Action> actions = parseActions(input);
  int lastLine = 0;
  for (const Action& a : actions) {
    if (a.verb.empty() || a.verb.find(' ') != std::string::npos || a.line <= lastLine) __builtin_trap();
    if (a.line > static_cast<int>(size) + 1) __builtin_trap();
    lastLine = a.line;
    (void)describe(a);
    for (size_t i = 0; i <= a.args.size(); ++i)
      if (const auto n = wholeNumber(a, i, -5, 86400); n && (*n < -5 || *n > 86400)) __builtin_trap();
  }
  ActionQueue queue(actions);
  size_t taken = 0;
  while (!queue.empty()) {
    const Action& expected = actions[taken++];
    const bool wanted = expected.verb == "next" || expected.verb == "answer";
    if (const auto a = queue.takeIf({"next", "answer"})) {
      if (!wanted || a->line != expected.line) __builtin_trap();
      continue;
    }
    if (wanted || queue.take().line != expected.line) __builtin_trap();
  }
  if (taken != actions.size()) __builtin_trap();
  return 0;
}
