#pragma once
// The string functions of a string assignment: "%Sn% = str.name(a, b, ...)".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quiz::script {

using Substitute = std::function<std::string(std::string_view)>;

struct StringFunctionResult {
  bool known = false;           // the function exists
  std::optional<std::string> value;  // empty when the call could not produce one
  std::string problem;          // why not
};

// call: the right side of the assignment, beginning with "str." (any case). Arguments are split
// at every comma, the last loses its last character, each is trimmed and then substituted.
StringFunctionResult callStringFunction(std::string_view call, const Substitute& substitute);

}  // namespace quiz::script
