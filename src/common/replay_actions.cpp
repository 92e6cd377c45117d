/*
 * Turns the replay mode's action file into Action values and hands them out in order through
 * ActionQueue. parseActions splits the text at LF, drops a trailing CR, converts each line from
 * UTF-8, and skips blank and "#" lines. takeIf lets a caller consume the next action only when its
 * verb is one the caller expects.
 */
#include "common/replay_actions.h"

#include <cmath>

#include "common/cp1252.h"
#include "common/vbtext.h"

namespace quiz::replay {

std::vector<Action> parseActions(std::string_view fileText) {
  std::vector<Action> actions;
  int lineNo = 0;
  size_t pos = 0;
  // The loop runs while pos <= size so that a last line without a newline is still read. The
  // breaks below stop it once a line ended at the end of the text.
  while (pos <= fileText.size()) {
    size_t end = fileText.find('\n', pos);
    if (end == std::string_view::npos) end = fileText.size();
    std::string line(fileText.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = cp1252::fromUtf8(line);
    const std::string trimmed = vb::trim(line);
    if (trimmed.empty() || trimmed[0] == '#') {
      if (end == fileText.size()) break;
      continue;
    }
    Action a;
    a.line = lineNo;
    const size_t blank = trimmed.find(' ');
    a.verb = vb::lcase(trimmed.substr(0, blank));
    if (blank != std::string::npos) {
      // "type" and "input" keep their text as written after the one separating blank.
      const size_t verbStart = line.find_first_not_of(' ');
      // blank is an index into trimmed, so it is shifted by line's leading blanks. For example, "
      // type  hi" gives verbStart 2 and blank 4, so text is " hi" and args is just "hi".
      a.text = line.substr(verbStart + blank + 1);
      for (const std::string& part : vb::split(a.text, " "))
        if (!part.empty()) a.args.push_back(part);
    }
    actions.push_back(std::move(a));
    if (end == fileText.size()) break;
  }
  return actions;
}

std::optional<Action> ActionQueue::takeIf(std::initializer_list<std::string_view> verbs) {
  if (actions_.empty()) return std::nullopt;
  for (std::string_view v : verbs)
    if (actions_.front().verb == v) return take();
  return std::nullopt;
}

Action ActionQueue::take() {
  Action a = std::move(actions_.front());
  actions_.pop_front();
  return a;
}

std::optional<int> wholeNumber(const Action& action, size_t index, int low, int high) {
  if (index >= action.args.size() || !vb::isNumeric(action.args[index])) return std::nullopt;
  const double n = vb::val(action.args[index]);
  // n != floor(n) rejects fractions such as 2.5. The range check comes before the cast, so the
  // conversion to int cannot overflow.
  if (!std::isfinite(n) || n != std::floor(n) || n < low || n > high) return std::nullopt;
  return static_cast<int>(n);
}

std::string describe(const Action& action) {
  return "line " + std::to_string(action.line) + ": " + action.verb + (action.text.empty() ? "" : " " + action.text);
}

}  // namespace quiz::replay
