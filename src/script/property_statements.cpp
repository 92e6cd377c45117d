/*
 * Parses and runs the SetProperty, DoMethod and GetProperty statements. Each one cuts a
 * fixed-length keyword prefix from the statement, substitutes the rest, and turns the part before
 * the first blank into a PropertyTarget. targetProblem rejects bad targets before PropertyWindows
 * is consulted. A failed SetProperty or DoMethod shows an information prompt with an error number
 * and description. A failed read instead returns short error text in place of the value.
 */
#include "script/property_statements.h"

#include "common/vbtext.h"

namespace quiz::script {

namespace {

// Returns "" when the text is no longer than n, so a bare keyword yields an empty rest.
std::string restAfter(std::string_view text, size_t n) { return text.size() > n ? std::string(text.substr(n)) : std::string(); }

// The first check of every statement: a window that is not there, or a target that cannot be cut.
std::optional<PropertyError> targetProblem(const PropertyTarget& t) {
  // The checks run in a fixed order: a split error first, then a missing window, then an index
  // given on a target that has no control.
  if (t.error) return t.error;
  if (t.window.empty()) return property_errors::noWindow();
  if (t.control.empty() && t.index >= 0) return property_errors::notAnArray();
  return std::nullopt;
}

const std::string kCrLf = "\r\n";

}  // namespace

SetPropertyStatement parseSetProperty(std::string_view statement, const Substitute& substitute) {
  const std::string rest = substitute(restAfter(statement, 12));
  const size_t blank = rest.find(' ');
  SetPropertyStatement s;
  // With no blank, substr(0, npos) takes the whole rest as the target and the value stays "".
  s.target = splitPropertyTarget(std::string_view(rest).substr(0, blank));
  if (blank != std::string::npos) s.value = substitute(rest.substr(blank + 1));
  return s;
}

DoMethodStatement parseDoMethod(std::string_view statement, const Substitute& substitute) {
  const std::string rest = substitute(restAfter(statement, 9));
  const size_t blank = rest.find(' ');
  DoMethodStatement s;
  s.target = splitPropertyTarget(std::string_view(rest).substr(0, blank));
  if (blank == std::string::npos) return s;
  std::string joined;
  // Runs of blanks are collapsed into one blank. For example, "1,  2" splits into "1,", "" and "2"
  // and joins to "1, 2", which gives the arguments "1" and " 2".
  for (const std::string& word : vb::split(std::string_view(rest).substr(blank + 1), " ")) {
    if (word.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  // When only blanks follow the target, the argument list stays empty.
  if (!joined.empty()) s.arguments = vb::split(joined, ",");
  return s;
}

PropertyTarget parseGetProperty(std::string_view text, const Substitute& substitute) {
  // "GETPROPERTY(" is 12 characters; the text ends with the ")".
  std::string inner = restAfter(text, 12);
  // The closing ")" is removed only when it is the last character.
  if (!inner.empty() && inner.back() == ')') inner.pop_back();
  return splitPropertyTarget(substitute(inner));
}

std::string propertyFailureTitle(const PropertyError& error) { return "QuizScript Error " + std::to_string(error.number); }

std::string setPropertyFailureText(const SetPropertyStatement& s, const PropertyError& error) {
  const PropertyTarget& t = s.target;
  return "QuizScript Error" + kCrLf + kCrLf + "Line> SetProperty " + t.windowName + "." + t.control + "." + t.member +
         " " + s.value + kCrLf + kCrLf + "(Err#: " + std::to_string(error.number) + ") " + error.description;
}

std::string doMethodFailureText(const DoMethodStatement& s, const PropertyError& error) {
  const PropertyTarget& t = s.target;
  std::string target = t.windowName + "." + t.control;
  // An index is shown only when it is 0 or more, e.g. "w.c[2].m".
  if (t.index >= 0) target += "[" + std::to_string(t.index) + "]";
  target += "." + t.member;
  std::string arguments;
  // The first argument is preceded by a blank and the others by commas, so "a" and "b" give "
  // a,b".
  for (const std::string& a : s.arguments) arguments += (arguments.empty() ? " " : ",") + a;
  return "QuizScript Error" + kCrLf + kCrLf + "DoMethod Command Failed" + kCrLf + kCrLf + "(Err#: " +
         std::to_string(error.number) + ") " + error.description + kCrLf + kCrLf + "Target: " + target + arguments;
}

std::string readFailureText(const PropertyError& error) { return "(--Err#:" + std::to_string(error.number) + ")"; }

void runSetProperty(std::string_view statement, const Substitute& substitute, PropertyWindows& windows,
                    Prompts& prompts) {
  const SetPropertyStatement s = parseSetProperty(statement, substitute);
  std::optional<PropertyError> error = targetProblem(s.target);
  // The window is written only after every target check has passed.
  if (!error) error = windows.set(s.target, s.value);
  if (error) prompts.information(setPropertyFailureText(s, *error), propertyFailureTitle(*error));
}

void runDoMethod(std::string_view statement, const Substitute& substitute, PropertyWindows& windows,
                 Prompts& prompts) {
  const DoMethodStatement s = parseDoMethod(statement, substitute);
  std::optional<PropertyError> error = targetProblem(s.target);
  // An argument count above kMaxMethodArguments is rejected before the window is called.
  if (!error && s.arguments.size() > kMaxMethodArguments) error = property_errors::wrongArguments();
  if (!error) error = windows.call(s.target, s.arguments);
  if (error) prompts.information(doMethodFailureText(s, *error), propertyFailureTitle(*error));
}

std::string readProperty(std::string_view text, const Substitute& substitute, PropertyWindows& windows) {
  const PropertyTarget target = parseGetProperty(text, substitute);
  std::optional<PropertyError> error = targetProblem(target);
  std::string value;
  if (!error) error = windows.get(target, value);
  // On failure the caller receives text such as "(--Err#:5)" as if it were the property's value.
  return error ? readFailureText(*error) : value;
}

}  // namespace quiz::script
