#include "examrun/text_window_rules.h"

#include "common/vbtext.h"
#include "examrun/text_marks.h"

namespace quiz {

bool wantsHtmlRendering(std::string_view text) {
  return vb::inStr(text, "[link]", 1, true) != 0 || vb::inStr(text, "http://", 1, true) != 0;
}

namespace {

// Every line break as CR LF, so that an address also ends at a lone CR or LF.
std::string withCrLfBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string htmlFromPlainText(std::string_view text) {
  std::string html = "<html><body>" + markLinks(withCrLfBreaks(text)) + "</body></html>";
  html = vb::replaceAll(html, "\r\n", "<br>");
  return vb::replaceAll(html, "'", "\"");
}

std::string explanationTitleOnActivation(const std::string& title, const std::string& defaultTitle) {
  if (title.empty() || vb::equalsIgnoreCase(title, "document")) return defaultTitle;
  return title;
}

}  // namespace quiz
