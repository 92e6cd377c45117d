/*
 * Parses a link of the form "VB:name(arguments)" into a ProcedureCall. The prefix is matched
 * without regard to case, and the name runs to the first blank or "(". The text between the first
 * "(" after the name and the last ")" is split on commas, and quoted arguments are rejoined across
 * their commas. A link without the prefix, or with an empty name, gives no call.
 */
#include "textview/procedure_link.h"

#include "common/vbtext.h"

namespace quiz::textview {

std::optional<ProcedureCall> parseProcedureLink(std::string_view link) {
  if (!vb::startsWithIgnoreCase(link, "VB:")) return std::nullopt;
  const std::string rest = vb::trim(link.substr(3));
  const size_t nameEnd = rest.find_first_of(" (");
  ProcedureCall call;
  call.name = rest.substr(0, nameEnd);
  if (call.name.empty()) return std::nullopt;
  if (nameEnd == std::string::npos) return call;
  const size_t open = rest.find('(', nameEnd);
  // A name with no "(" after it is a call with no arguments.
  if (open == std::string::npos) return call;
  const size_t close = rest.rfind(')');
  const std::string_view inside = std::string_view(rest).substr(
      open + 1, close != std::string::npos && close > open ? close - open - 1 : std::string::npos);

  std::string pending;  // a quoted argument still waiting for its closing quote
  char quote = 0;
  const auto finish = [&](std::string argument) {
    argument = vb::trim(argument);
    // Empty arguments are dropped rather than kept, so "f(, 1)" has "1" as its first argument, and
    // arguments beyond kMaxProcedureArguments are ignored.
    if (!argument.empty() && call.arguments.size() < kMaxProcedureArguments)
      call.arguments.push_back(std::move(argument));
  };
  // For VB:Show('a, b', 2), the pieces "'a", " b'" and " 2" become the arguments "a, b" and "2".
  for (const std::string& piece : vb::split(inside, ",")) {
    if (quote) {
      pending += "," + piece;
      const std::string t = vb::rtrim(piece);
      if (!t.empty() && t.back() == quote) {
        const std::string whole = vb::trim(pending);
        finish(whole.substr(1, whole.size() - 2));
        quote = 0;
        pending.clear();
      }
      continue;
    }
    const std::string t = vb::trim(piece);
    if (!t.empty() && (t[0] == '\'' || t[0] == '"')) {
      if (t.size() >= 2 && t.back() == t[0]) {
        finish(t.substr(1, t.size() - 2));
      } else {
        quote = t[0];
        pending = t;
      }
      continue;
    }
    finish(t);
  }
  if (quote) finish(pending.substr(1));  // an unclosed quote runs to the end
  return call;
}

}  // namespace quiz::textview
