/*
 * Turns the label's raw HTML text into pieces the layout can read. normaliseDocument flattens
 * whitespace and maps named entities to three-digit numeric references, which are the form
 * decodeNumericReferences turns back into bytes. forEachElement and cutElements split a document
 * into tags and text runs, and tagName, extractTagAttributes and the value parsers read each tag.
 * The functions keep no state; the entity and colour tables are constant.
 */
#include "textview/html_text.h"

#include <array>
#include <cstdint>

#include "common/vbtext.h"

namespace quiz::textview::html {

std::string normaliseDocument(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> entities{{
      {"&lt;", "&#060;"},
      {"&gt;", "&#062;"},
      {"&quot;", "&#034;"},
      {"&nbsp;", "&#032;"},
      {"&copy;", "&#169;"},
      {"&deg;", "&#176;"},
      {"&amp;", "&#038;"},
      {"&middot;", "&#183;"},
  }};
  for (const auto& [entity, reference] : entities)
    if (s.find(entity) != std::string::npos) s = vb::replaceAll(s, entity, reference);
  for (char& c : s)
    if (c == '\t') c = ' ';
  // Each pass halves a run of blanks, rounding up, so 8 blanks go to 4, then 2, then 1, while 9
  // blanks go to 5, then 3, then 2 and keep two.
  for (int pass = 0; pass < 3; ++pass)
    if (s.find("  ") != std::string::npos) s = vb::replaceAll(s, "  ", " ");
  return s;
}

std::string decodeNumericReferences(std::string_view text, bool* failed) {
  if (failed) *failed = false;
  // A reference needs a ";" somewhere after its "&#" in the whole text, not necessarily right
  // after its digits; with no semicolon at all, every "&#" is copied as it stands.
  const size_t lastSemicolon = text.rfind(';');
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const bool reference = text[i] == '&' && i + 1 < n && text[i + 1] == '#' &&
                           lastSemicolon != std::string_view::npos && lastSemicolon > i + 1;
    if (!reference) {
      out += text[i++];
      continue;
    }
    size_t j = i + 2;
    while (j < n && text[j] >= '0' && text[j] <= '9') ++j;
    const size_t digits = j - (i + 2);
    if (digits == 0) {  // "&#" without a number is kept as it stands
      out += "&#";
      i += 2;
      continue;
    }
    // Four or more digits, as in "&#1234;", emit nothing and leave failed unset; "&#300;" also
    // emits nothing but sets failed.
    if (digits <= 3) {
      int code = 0;
      for (size_t k = i + 2; k < j; ++k) code = code * 10 + (text[k] - '0');
      if (code <= 255) {
        out += static_cast<char>(static_cast<unsigned char>(code));
      } else if (failed) {
        *failed = true;
      }
    }
    // Whatever follows the digits is dropped, so "&#65x" gives "A" and loses the x.
    i = j < n ? j + 1 : n;  // the character after the digits, normally ";"
  }
  // This runs after decoding so that characters made by references, such as "&#013;&#010;", also
  // become a single blank; a lone CR is kept.
  std::string result;
  result.reserve(out.size());
  for (size_t k = 0; k < out.size(); ++k) {
    const char c = out[k];
    if (c == '\r' && k + 1 < out.size() && out[k + 1] == '\n') {
      result += ' ';
      ++k;
    } else if (c == '\n' || c == '\t') {
      result += ' ';
    } else {
      result += c;
    }
  }
  return result;
}

namespace {
// An empty run also counts as blank, so two adjacent tags produce no text piece between them.
bool isBlankText(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }
}  // namespace

void forEachElement(std::string_view doc, const std::function<void(std::string_view, bool)>& visit) {
  size_t pos = doc.find('<');
  while (pos != std::string_view::npos) {
    size_t end;  // index of the last character of the tag
    // For a comment, end points at the ">" of "-->", so a ">" inside the comment does not end it.
    if (doc.compare(pos, 4, "<!--") == 0) {
      const size_t close = doc.find("-->", pos + 4);
      if (close == std::string_view::npos) break;
      end = close + 2;
    } else {
      end = doc.find('>', pos + 1);
      if (end == std::string_view::npos) break;
    }
    visit(doc.substr(pos, end - pos + 1), true);
    const size_t next = doc.find('<', end + 1);
    if (next == std::string_view::npos) break;  // text after the last ">" is not kept
    const std::string_view run = doc.substr(end + 1, next - end - 1);
    if (!isBlankText(run)) visit(run, false);
    pos = next;
  }
}

std::vector<RawElement> cutElements(std::string_view doc) {
  std::vector<RawElement> out;
  // Each view is copied into an owned string, so the result outlives the document.
  forEachElement(doc, [&](std::string_view piece, bool isTag) { out.push_back({std::string(piece), isTag}); });
  return out;
}

// The first character is dropped whatever it is, so a closing tag keeps its slash: "</b>" gives
// "/B" and "<FONT size=3>" gives "FONT".
std::string tagName(std::string_view tag) {
  const std::string t = vb::trim(tag);
  if (t.empty()) return {};
  std::string_view inside(t);
  inside.remove_prefix(1);  // "<"
  const size_t blank = inside.find(' ');
  if (blank != std::string_view::npos) {
    inside = inside.substr(0, blank);
  } else if (!inside.empty() && inside.back() == '>') {
    inside.remove_suffix(1);
  }
  return vb::trim(vb::ucase(inside));
}

std::vector<Attribute> extractTagAttributes(std::string_view tag) {
  std::vector<Attribute> out;
  // Scanning starts at the first blank, past the tag name, so a tag with no blank has no
  // attributes. For <font size=3 color="red">, SIZE is read up to the blank before color and COLOR
  // up to its closing quote, and the scan then finds no further "=".
  size_t pos = tag.find(' ');
  if (pos == std::string_view::npos) return out;
  const size_t tagEnd = !tag.empty() && tag.back() == '>' ? tag.size() - 1 : tag.size();
  while (pos < tag.size()) {
    const size_t eq = tag.find('=', pos);
    if (eq == std::string_view::npos) break;
    std::string name = vb::ucase(vb::trim(tag.substr(pos, eq - pos)));
    std::erase(name, '\t');
    size_t v = eq + 1;
    while (v < tag.size() && tag[v] == ' ') ++v;
    size_t valueStart = v, valueEnd, next;
    // A quoted value ends at the same quote or, if that quote is never closed, at the tag's ">";
    // an unquoted value ends at the next blank or at tagEnd, so the ">" is never part of it.
    if (v < tag.size() && (tag[v] == '"' || tag[v] == '\'')) {
      valueStart = v + 1;
      const size_t close = tag.find(tag[v], valueStart);
      valueEnd = close == std::string_view::npos ? std::max(tagEnd, valueStart) : close;
      next = valueEnd + 1;
    } else {
      const size_t blank = tag.find(' ', v);
      valueEnd = blank == std::string_view::npos ? std::max(tagEnd, v) : blank;
      next = valueEnd + 1;
    }
    // The clamps keep the substring in range when a value is empty at the end of the tag, as in <a
    // x=>.
    valueStart = std::min(valueStart, tag.size());
    valueEnd = std::min(std::max(valueEnd, valueStart), tag.size());
    out.emplace_back(std::move(name), vb::trim(tag.substr(valueStart, valueEnd - valueStart)));
    pos = next;
  }
  return out;
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint8_t hexByte(std::string_view digits) {
  int v = 0;
  // parseColour checks the digits before calling this, so hexDigit's -1 never enters the sum, and
  // two digits at most keep the value within a byte.
  for (char c : digits) v = v * 16 + hexDigit(c);
  return static_cast<std::uint8_t>(v);
}

}  // namespace

Rgb parseColour(std::string_view value) {
  std::string s(value);
  std::erase(s, '#');
  // Any one to eight hex digits count as hex, and this test runs before the names are tried.
  bool hex = !s.empty() && s.size() <= 8;
  for (char c : s)
    if (hexDigit(c) < 0) hex = false;
  if (hex) {
    const std::string_view v(s);
    // Red is the first two digits, green the next two and blue the last two: "FF8000" gives (255,
    // 128, 0), "ABC" gives (0xAB, 0x0C, 0xBC) and "F" gives (15, 0, 15).
    const std::string_view red = v.substr(0, 2);
    const std::string_view green = v.size() > 2 ? v.substr(2, 2) : std::string_view{};
    const std::string_view blue = v.size() >= 2 ? v.substr(v.size() - 2) : v;
    return Rgb{hexByte(red), hexByte(green), hexByte(blue)};
  }
  struct Named {
    std::string_view name;
    Rgb colour;
  };
  static constexpr std::array<Named, 16> names{{
      {"black", {0, 0, 0}},        {"green", {0, 0x80, 0}},      {"silver", {0xC0, 0xC0, 0xC0}},
      {"lime", {0, 0xFF, 0}},      {"gray", {0x80, 0x80, 0x80}}, {"olive", {0x80, 0x80, 0}},
      {"white", {0xFF, 0xFF, 0xFF}}, {"yellow", {0xFF, 0xFF, 0}}, {"maroon", {0x80, 0, 0}},
      {"navy", {0, 0, 0x80}},      {"red", {0xFF, 0, 0}},        {"blue", {0, 0, 0xFF}},
      {"purple", {0x80, 0, 0x80}}, {"teal", {0, 0x80, 0x80}},    {"fuchsia", {0xFF, 0, 0xFF}},
      {"aqua", {0, 0xFF, 0xFF}},
  }};
  for (const Named& n : names)
    if (vb::equalsIgnoreCase(s, n.name)) return n.colour;
  return colours::black;
}

double fontSizeFromAttribute(std::string_view value, double defaultSize) {
  if (!vb::isNumeric(value)) return defaultSize;
  const std::string t = vb::trim(value);
  const double v = vb::val(t);
  // With a default of 10, "+2" and "5" both give 12.4 and "-1" gives 8.8; the result is not held
  // to any range here.
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) return defaultSize + 1.2 * v;
  return defaultSize + 1.2 * (v - 3);
}

double widthFromAttribute(std::string_view value) {
  std::string s = vb::replaceAll(value, "px", "");
  const bool percent = s.find('%') != std::string::npos;
  std::erase(s, '%');
  const double v = vb::val(s);
  // The negated test also catches NaN. "50%" gives 0.5, "120px" gives 120 and "0" gives 1.
  if (!(v > 0)) return 1;  // no usable width: as if none were given
  return percent ? v / 100.0 : v;
}

}  // namespace quiz::textview::html
