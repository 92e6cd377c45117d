#pragma once
// The three property statements of a test's script: "setproperty" writes a property of a window
// or control, GETPROPERTY( reads one, "domethod" calls a method by name. The statements are taken
// apart here; the windows answer through PropertyWindows. A failing write or call is reported in
// an information box titled "QuizScript Error " and the error number; a failing read gives
// "(--Err#:" and the number.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host.h"
#include "script/property_target.h"

namespace quiz::script {

// The open windows as the property statements see them. Every call gets a target whose window
// name selected a window (target.window is not empty); nullopt means it worked.
class PropertyWindows {
 public:
  virtual ~PropertyWindows() = default;
  virtual std::optional<PropertyError> set(const PropertyTarget& target, const std::string& value) = 0;
  virtual std::optional<PropertyError> get(const PropertyTarget& target, std::string& value) = 0;
  virtual std::optional<PropertyError> call(const PropertyTarget& target, const std::vector<std::string>& arguments) = 0;
};

using Substitute = std::function<std::string(const std::string&)>;

struct SetPropertyStatement {
  PropertyTarget target;
  std::string value;
};

struct DoMethodStatement {
  PropertyTarget target;
  std::vector<std::string> arguments;
};

// "setproperty " + target + blank + value: the rest after the first 12 characters substituted,
// the target up to its first blank, the value after it substituted once more.
SetPropertyStatement parseSetProperty(std::string_view statement, const Substitute& substitute);
// "domethod " + target + blank + arguments: the rest after 9 characters substituted; the words
// after the target joined by single blanks and split at commas.
DoMethodStatement parseDoMethod(std::string_view statement, const Substitute& substitute);
// The target of "GETPROPERTY(" ... ")", as the substitution hands it over, substituted.
PropertyTarget parseGetProperty(std::string_view text, const Substitute& substitute);

// The failure prompts.
std::string propertyFailureTitle(const PropertyError& error);
std::string setPropertyFailureText(const SetPropertyStatement& statement, const PropertyError& error);
std::string doMethodFailureText(const DoMethodStatement& statement, const PropertyError& error);
std::string readFailureText(const PropertyError& error);

// The statements carried out.
void runSetProperty(std::string_view statement, const Substitute& substitute, PropertyWindows& windows,
                    Prompts& prompts);
void runDoMethod(std::string_view statement, const Substitute& substitute, PropertyWindows& windows,
                 Prompts& prompts);
std::string readProperty(std::string_view text, const Substitute& substitute, PropertyWindows& windows);

// Most arguments a method call passes.
inline constexpr size_t kMaxMethodArguments = 6;

}  // namespace quiz::script
