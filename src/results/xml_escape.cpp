/*
 * Escapes the text in two passes. The first replaces &, <, > and CR LF with entities and notes any
 * byte above 126. Only in that case does a second pass turn every byte from 123 upward into a
 * decimal reference; for example, UTF-8 "é" (bytes 195 169) becomes "&#195;&#169;".
 */
#include "results/xml_escape.h"

namespace quiz::results {

std::string xmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  bool high = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto code = static_cast<unsigned char>(c);
    // The trigger is a character beyond 126: the rule's own example keeps "x|y" as it is.
    if (code > 126) high = true;
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "&#xA;";
      ++i;
    } else out += c;
  }
  if (!high) return out;
  // Entities from the first pass use only characters below 123, so this pass leaves them intact.
  std::string wide;
  wide.reserve(out.size() + 32);
  for (char c : out) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 123) {
      wide += "&#";
      wide += std::to_string(code);
      wide += ';';
    } else {
      wide += c;
    }
  }
  return wide;
}

}  // namespace quiz::results
