/*
 * Wraps addresses in anchor tags and cuts a text at its hidden marker; markLinks makes one
 * in-place pass for http addresses and then one for file addresses.
 */
#include "examrun/text_marks.h"

#include "common/vbtext.h"

namespace quiz {

namespace {

std::string markScheme(std::string text, std::string_view scheme) {
  size_t from = 1;
  while (true) {
    const size_t at = vb::inStr(text, scheme, from, true);
    if (at == 0) return text;
    const size_t start = at - 1;
    size_t end = text.size();
    for (size_t i = start; i < text.size(); ++i) {
      if (text[i] == ' ' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
        end = i;
        break;
      }
    }
    const std::string address = text.substr(start, end - start);
    const std::string link = "<a href='" + address + "'>" + address + "</a>";
    text.replace(start, end - start, link);
    // inStr positions are 1-based, so this resumes just past the inserted link and never finds the
    // address again inside its href.
    from = start + link.size() + 1;
  }
}

}  // namespace

std::string markLinks(std::string_view text) { return markScheme(markScheme(std::string(text), "http://"), "file:///"); }

std::string visiblePart(std::string_view text) {
  const size_t at = text.find("#HIDDEN");
  if (at == std::string_view::npos) return std::string(text);
  // The two characters before the marker are dropped; a marker at position 0 or 1 yields an empty
  // string.
  return std::string(text.substr(0, at >= 2 ? at - 2 : 0));
}

}  // namespace quiz
