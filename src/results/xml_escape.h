#pragma once
// The text escape of the results documents' XML elements.
#include <string>
#include <string_view>

namespace quiz::results {

// "&", "<", ">" and CR LF become entities; when any character above 126 is present, every
// character from 123 to 255 becomes a numeric reference ("{" to "~" only in that case).
std::string xmlEscape(std::string_view text);

}  // namespace quiz::results
