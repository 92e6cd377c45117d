#pragma once
// Rules of the windows that show a text beside the question (explanation, help, feedback): when a
// text is shown as HTML and how it is turned into HTML, when the scrolling copy of the text field
// is needed, and how the explanation window settles its title.
#include <functional>
#include <string>
#include <string_view>

namespace quiz {

// The explanation and feedback windows render a text as HTML when it holds "[link]" or "http://"
// (any letter case).
bool wantsHtmlRendering(std::string_view text);

// The HTML form of such a text: every "http://" or "file:///" address (up to the next blank or line
// break, or the end) becomes <a href='ADDRESS'>ADDRESS</a>; the whole is wrapped in
// <html><body>...</body></html>; every line break (CR LF, or a lone CR or LF) becomes <br>; and
// every single quote becomes a double quote (the links' own quotes included).
std::string htmlFromPlainText(std::string_view text);

// The scrolling copy of a text field is shown when the text's lines do not fit into the field.
inline bool needsScrollingCopy(int lineCount, int lineHeight, int fieldHeight) {
  return static_cast<long long>(lineCount) * lineHeight > fieldHeight;
}

// The size a text window takes for its text, in pixels. The window keeps its own (default) size
// when the text fits; otherwise it grows, first in height and then in width, until the text fits
// or the window reaches the largest size the screen allows (then the text scrolls). It never
// shrinks. chrome: what the window needs around its text field (title, panel, button row);
// fieldHeightAt(fieldWidth): the field height the whole text needs at that field width.
struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};
PixelSize textWindowSize(PixelSize own, PixelSize chrome, PixelSize largest,
                         const std::function<int(int fieldWidth)>& fieldHeightAt);

// The explanation window's title when it is activated: an empty title, or one that reads
// "document" (any case), takes the default dialog title.
std::string explanationTitleOnActivation(const std::string& title, const std::string& defaultTitle);

// The explanation window's title after a tick of its title timer: an empty title becomes the test
// title.
inline std::string explanationTitleAfterTick(const std::string& title, const std::string& testTitle) {
  return title.empty() ? testTitle : title;
}

}  // namespace quiz
