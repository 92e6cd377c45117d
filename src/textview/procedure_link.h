#pragma once
// Links of the form "VB:name(arguments)" that call a procedure of the window hosting the label.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::textview {

struct ProcedureCall {
  std::string name;
  std::vector<std::string> arguments;  // at most kMaxProcedureArguments
};

inline constexpr size_t kMaxProcedureArguments = 8;

// Empty when the link does not start with "VB:" (any case) or names no procedure.
// The name runs to the first blank or "("; the arguments are separated by "," and ended by ")";
// an argument that starts with a quote runs until a piece ends with the same quote, and loses
// the quotes; arguments are trimmed and empty ones dropped.
std::optional<ProcedureCall> parseProcedureLink(std::string_view link);

}  // namespace quiz::textview
