#include "examrun/text_window_rules.h"

#include <algorithm>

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

PixelSize textWindowSize(PixelSize own, PixelSize chrome, PixelSize largest,
                         const std::function<int(int fieldWidth)>& fieldHeightAt) {
  largest.width = std::max(largest.width, own.width);
  largest.height = std::max(largest.height, own.height);
  // Widening in steps of a tenth of the own width, up to the largest width.
  const int step = std::max(1, own.width / 10);
  for (int width = own.width;; width = std::min(largest.width, width + step)) {
    const int needed = fieldHeightAt(std::max(1, width - chrome.width)) + chrome.height;
    if (needed <= largest.height) return {width, std::max(own.height, needed)};
    if (width >= largest.width) return {width, largest.height};
  }
}

}  // namespace quiz
