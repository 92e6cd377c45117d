/*
 * Lays out equation markup word by word on a DrawingSurface. equationWords splits the text, an
 * EquationPainter walks the words and moves the surface's pen, and equationSymbol turns names and
 * "&#nnn&" codes into single Symbol font characters. The painter keeps the equation's font, with
 * size words applied, apart from the surface's font. Sub- and superscripts, symbols and fractions
 * can then switch fonts and return to it. left_ is a floor the pen is pushed back to before
 * anything is drawn.
 */
#include "textview/equation.h"

#include <algorithm>
#include <array>

#include "common/vbtext.h"

namespace quiz::textview {

namespace {

struct SymbolName {
  std::string_view name;
  char character;
};

// Matched case-insensitively in this order. The square root has three spellings that give one
// character.
constexpr std::array<SymbolName, 27> kSymbols{{
    {"alpha", 'a'},   {"beta", 'b'},  {"gamma", 'g'}, {"delta", 'd'},   {"epsilon", 'e'}, {"zeta", 'z'},
    {"eta", 'h'},     {"theta", 'q'}, {"iota", 'i'},  {"kappa", 'k'},   {"lambda", 'l'},  {"mu", 'm'},
    {"nu", 'n'},      {"xi", 'x'},    {"omicron", 'o'}, {"pi", 'p'},    {"rho", 'r'},     {"sigma", 's'},
    {"tau", 't'},     {"upsilon", 'u'}, {"phi", 'f'}, {"chi", 'c'},     {"psi", 'y'},     {"omega", 'w'},
    {"sqrt", '\xD6'}, {"squareroot", '\xD6'}, {"sqroot", '\xD6'},
}};

constexpr char kTherefore = '\\';
constexpr char kTimes = '\xB4';
constexpr char kDivide = '\xB8';
// Symbols are never drawn above this size in points; drawSymbol lowers them to make up for the
// difference.
constexpr double kLargestSymbolSize = 14;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class EquationPainter {
 public:
  EquationPainter(DrawingSurface& surface, double x, double y)
      : surface_(surface), font_(surface.font()), left_(x) {
    surface_.currentX = x;
    surface_.currentY = y;
  }

  void run(const std::vector<std::string>& words) {
    const size_t n = words.size();
    for (size_t k = 0; k < n; ++k) {
      const std::string& word = words[k];
      const bool first = k == 0;
      // The numerator is skipped here and drawn when "over" is reached, which reads it back as
      // words[k-1]. For "1 over 2": k=0 is skipped, and k=1 draws 1 above 2 and consumes "2".
      if (k + 1 < n && (words[k + 1] == "over" || words[k + 1] == "over-noline")) continue;  // a numerator
      if (const std::optional<char> symbol = equationSymbol(word)) {
        if (!first) blank();
        drawSymbol(*symbol);
        continue;
      }
      // The line step is the height of "0" in the surface's current font. The next word still gets
      // its usual blank.
      if (word == "crlf" || word == "CrLf") {
        keepLeft();
        surface_.currentX = left_;
        surface_.currentY += surface_.textHeight("0");
      } else if (word == "deg") {
        text("\xB0");
      } else if (word == "therefore") {
        drawSymbol(kTherefore);
      } else if (word == "plusminus" || word == "+/-" || word == "+-") {
        text("\xB1");
      } else if (word == "times" || word == "divide") {
        text(" ");
        drawSymbol(word == "times" ? kTimes : kDivide);
      } else if (word == "space" || word == "~") {
        text(" ");
      } else if (word == "nospace") {
        noSpace_ = true;
      } else if (word == "sub" || word == "super" || word == "sup") {
        // The next word is consumed and moved half a "0" height down for sub, 0.3 up for super or
        // sup. A trailing sub or sup with nothing after it is dropped.
        if (k + 1 < n) shifted(words[++k], word == "sub" ? 0.5 : -0.3);
      } else if (word == "over" || word == "over-noline") {
        // The numerator is whatever word came before, even another keyword; "over" as the first
        // word gives an empty numerator, and as the last word an empty denominator.
        const std::string numerator = k > 0 ? words[k - 1] : std::string();
        const std::string denominator = k + 1 < n ? words[++k] : std::string();
        fraction(numerator, denominator, word == "over");
      } else if (word[0] == '\\') {
        const size_t number = word.find_first_not_of('\\');
        const double size = number == std::string::npos ? 0 : vb::val(std::string_view(word).substr(number));
        if (size > 0) {
          font_.size = std::min(size, 300.0);
          restoreFont();
        }
      } else {
        if (!first) blank();
        text(word);
      }
    }
  }

 private:
  void keepLeft() { surface_.currentX = std::max(surface_.currentX, left_); }

  void restoreFont() { surface_.setFont(font_); }

  // The blank between words, unless "nospace" asked for none.
  void blank() {
    if (noSpace_) {
      noSpace_ = false;
      return;
    }
    text(" ");
  }

  void text(std::string_view t) {
    keepLeft();
    surface_.print(t, false);
  }

  // The symbol in the "Symbol" font; above 14 points it is drawn at 14 points, lowered so that it
  // keeps to the base line.
  void drawSymbol(char c) {
    keepLeft();
    const FontSpec current = surface_.font();
    // The line height is measured in the current font before switching. Over 14 points, the drop
    // is the difference between that height and the 14-point symbol's height, so the smaller
    // symbol keeps to the base line.
    const double currentHeight = surface_.textHeight(std::string_view(&c, 1));
    FontSpec symbol = current;
    symbol.name = std::string(kSymbolFontName);
    double drop = 0;
    if (current.size > kLargestSymbolSize) symbol.size = kLargestSymbolSize;
    surface_.setFont(symbol);
    if (current.size > kLargestSymbolSize) drop = currentHeight - surface_.textHeight(std::string_view(&c, 1));
    const double y = surface_.currentY;
    surface_.currentY = y + drop;
    surface_.print(std::string_view(&c, 1), false);
    surface_.currentY = y;
    surface_.setFont(current);
  }

  void word(const std::string& w) {
    if (const std::optional<char> symbol = equationSymbol(w)) drawSymbol(*symbol);
    else text(w);
  }

  double wordWidth(const std::string& w) {
    const std::optional<char> symbol = equationSymbol(w);
    // Applies the same font choice as drawSymbol, so fraction centring measures exactly what
    // word() will draw.
    if (!symbol) return surface_.textWidth(w);
    const FontSpec current = surface_.font();
    FontSpec f = current;
    f.name = std::string(kSymbolFontName);
    f.size = std::min(f.size, kLargestSymbolSize);
    surface_.setFont(f);
    const double width = surface_.textWidth(std::string_view(&*symbol, 1));
    surface_.setFont(current);
    return width;
  }

  // A sub- or superscript: the word 4 points smaller, the pen moved by factor × the height of "0".
  void shifted(const std::string& w, double factor) {
    // The offset is taken from the surface's font at the time and undone by the same amount, so
    // the pen returns to its line. The size comes from the equation font, e.g. 12 gives 8 and 3
    // gives 1.
    const double h0 = surface_.textHeight("0");
    surface_.currentY += h0 * factor;
    FontSpec small = font_;
    small.size = std::max(1.0, font_.size - 4);
    surface_.setFont(small);
    word(w);
    restoreFont();
    surface_.currentY -= h0 * factor;
  }

  void fraction(const std::string& numerator, const std::string& denominator, bool line) {
    keepLeft();
    const double x = surface_.currentX, y = surface_.currentY;
    const double h0 = surface_.textHeight("0");
    // Both parts are centred over the wider one. The numerator's top is 1.1 "0" heights above the
    // middle line, the denominator's 0.05 below it, and the 2-pixel rule lies on the middle. The
    // pen ends at the right of the wider part on its original line.
    const double middle = y + h0 / 2;
    const double wn = wordWidth(numerator), wd = wordWidth(denominator);
    const double w = std::max(wn, wd);
    const double centre = x + w / 2;
    surface_.currentX = centre - wn / 2;
    surface_.currentY = middle - 1.1 * h0;
    word(numerator);
    surface_.currentX = centre - wd / 2;
    surface_.currentY = middle + 0.05 * h0;
    word(denominator);
    if (line) surface_.drawLine(x, middle, x + w, middle, surface_.textColor(), 2);
    surface_.currentX = x + w;
    surface_.currentY = y;
    restoreFont();
  }

  DrawingSurface& surface_;
  FontSpec font_;  // the equation's font, with the size words applied
  double left_;
  bool noSpace_ = false;
};

}  // namespace

std::optional<char> equationSymbol(std::string_view word) {
  for (const SymbolName& s : kSymbols)
    if (vb::equalsIgnoreCase(word, s.name)) return s.character;
  // Exactly six characters, "&#", three digits and "&". "&#065&" gives byte 65; codes above 255
  // and other lengths give nullopt.
  if (word.size() == 6 && word[0] == '&' && word[1] == '#' && isDigit(word[2]) && isDigit(word[3]) &&
      isDigit(word[4]) && word[5] == '&') {
    const int code = (word[2] - '0') * 100 + (word[3] - '0') * 10 + (word[4] - '0');
    if (code <= 255) return static_cast<char>(static_cast<unsigned char>(code));
  }
  return std::nullopt;
}

// Splits only at the space character; tabs stay inside words. An empty or all-blank text gives no
// words.
std::vector<std::string> equationWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

void drawEquation(DrawingSurface& surface, std::string_view text, double x, double y) {
  // A fresh painter per call, so nospace and size words do not carry into the next equation. A
  // size word does leave the surface's font at that size after the call.
  EquationPainter(surface, x, y).run(equationWords(text));
}

}  // namespace quiz::textview
