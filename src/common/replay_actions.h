#pragma once
// The action file of the replay mode: one action a line, "#" starts a comment line.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::replay {

struct Action {
  std::string verb;               // lower-cased first word
  std::string text;               // the rest of the line after one blank, as written
  std::vector<std::string> args;  // the rest split at blanks
  int line = 0;                   // 1-based line in the action file
};

// Parses an action file (UTF-8 text; texts are converted to the programs' character set).
// Blank lines and comment lines are skipped; CR LF and LF both end a line.
std::vector<Action> parseActions(std::string_view fileText);

// The queue the programs take actions from, in order.
class ActionQueue {
 public:
  ActionQueue() = default;
  explicit ActionQueue(std::vector<Action> actions) : actions_(actions.begin(), actions.end()) {}

  bool empty() const { return actions_.empty(); }
  const Action* peek() const { return actions_.empty() ? nullptr : &actions_.front(); }
  // The next action when its verb is one of these; nullopt (and nothing taken) otherwise.
  std::optional<Action> takeIf(std::initializer_list<std::string_view> verbs);
  Action take();

 private:
  std::deque<Action> actions_;
};

// The action's argument at index as a whole number from low to high; nullopt when it is missing,
// not a number, not whole or out of the range (so no caller converts a huge value).
std::optional<int> wholeNumber(const Action& action, size_t index, int low, int high);

// "line N: verb text" for messages about an action.
std::string describe(const Action& action);

}  // namespace quiz::replay
