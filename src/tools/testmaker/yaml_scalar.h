#pragma once
// Writing YAML scalars that read back exactly as they were (yaml-cpp's own emitter loses the
// final line breaks of block texts, so the tool writes its YAML itself).
#include <string>
#include <string_view>

namespace quiz::testmaker::yaml {

// A UTF-8 text written after "key:" or "-": " value" on the same line, or " |-" (or "|", "|+")
// and the text's lines indented by `indent` blanks. Always ends with a line break.
std::string scalar(std::string_view utf8, int indent);

// The text in double quotes with YAML escapes.
std::string quoted(std::string_view utf8);

// Whether the text can stand unquoted and reads back as the same text (conservative).
bool isSafePlain(std::string_view utf8);

// Whether the text can be written as a literal block and read back exactly.
bool canBeLiteral(std::string_view utf8);

}  // namespace quiz::testmaker::yaml
