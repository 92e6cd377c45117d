/*
 * Turns a UTF-8 text into the YAML that follows a key or list dash. The forms are tried in order:
 * a plain word when isSafePlain accepts it, a literal block when canBeLiteral accepts it, and
 * otherwise a double-quoted string from quoted. The helpers isControlAt and hasControl find C0,
 * DEL, C1 and byte-order-mark characters. Only the quoted form can carry those, as escapes: plain
 * text rejects them all, and a literal block admits only tab and line feed.
 */
#include "tools/testmaker/yaml_scalar.h"

#include <array>
#include <cstdio>

#include "common/vbtext.h"

namespace quiz::testmaker::yaml {

namespace {

// A control character (C0, DEL, C1) or byte-order mark at position i of a UTF-8 text; its length
// in bytes is returned through length.
bool isControlAt(std::string_view s, size_t i, size_t& length) {
  // Bytes below 0x20 and DEL are one-byte controls; C1 controls U+0080 to U+009F are 0xC2 followed
  // by 0x80 to 0x9F in UTF-8, and the byte-order mark U+FEFF is EF BB BF.
  const auto c = static_cast<unsigned char>(s[i]);
  length = 1;
  if (c < 0x20 || c == 0x7F) return true;
  if (c == 0xC2 && i + 1 < s.size()) {
    const auto d = static_cast<unsigned char>(s[i + 1]);
    if (d >= 0x80 && d <= 0x9F) {
      length = 2;
      return true;
    }
  }
  if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBB &&
      static_cast<unsigned char>(s[i + 2]) == 0xBF) {
    length = 3;
    return true;
  }
  return false;
}

bool hasControl(std::string_view s, bool allowTabAndLf) {
  for (size_t i = 0; i < s.size();) {
    size_t length;
    // The index moves past the whole matched sequence, so the second byte of a C1 control is not
    // examined on its own; any other byte moves it by one. Carriage return is never exempt, so a
    // text with CR LF breaks fails canBeLiteral and ends up quoted.
    if (isControlAt(s, i, length) && !(allowTabAndLf && (s[i] == '\t' || s[i] == '\n'))) return true;
    i += length;
  }
  return false;
}

// Words that a YAML reader would take for null or a truth value when unquoted.
bool isSpecialWord(std::string_view s) {
  static const std::array<std::string_view, 10> kWords = {"null", "~", "true", "false", "yes", "no",
                                                          "on", "off", "y", "n"};
  for (std::string_view w : kWords)
    if (vb::equalsIgnoreCase(s, w)) return true;
  return false;
}

}  // namespace

bool isSafePlain(std::string_view s) {
  // An empty text is refused, so scalar writes it as "" rather than nothing after the key. Tabs
  // and line feeds count as controls here, so every multi-line text goes on to the block or quoted
  // form.
  if (s.empty() || isSpecialWord(s) || hasControl(s, false)) return false;
  const auto first = static_cast<unsigned char>(s.front());
  // Bytes of 0x80 and up, the lead bytes of non-ASCII characters, may start a plain word, but
  // indicators such as -, ?, :, #, &, *, !, |, >, quotes, %, @, [, { and comma may not, so a text
  // like -5 is quoted.
  const bool firstOk = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') ||
                       (first >= '0' && first <= '9') || first >= 0x80 ||
                       std::string_view("(_./$^=+<\\").find(static_cast<char>(first)) != std::string_view::npos;
  if (!firstOk) return false;
  // A trailing blank would be lost on reading and a trailing colon would make the text read as a
  // key.
  if (s.back() == ' ' || s.back() == ':' || s.back() == '\t') return false;
  // A colon followed by a blank starts a mapping value and a blank followed by # starts a comment,
  // either of which would split the text when read.
  if (s.find(": ") != std::string_view::npos || s.find(" #") != std::string_view::npos ||
      s.find(":\t") != std::string_view::npos || s.find("\t#") != std::string_view::npos)
    return false;
  return true;
}

bool canBeLiteral(std::string_view s) {
  // A text without a line feed never takes the block form; tab and line feed are the only controls
  // a block may hold, since a block has no escapes.
  if (s.find('\n') == std::string_view::npos || hasControl(s, true)) return false;
  // The first line sets the block's indentation: it must start with a visible character.
  const char first = s.front();
  if (first == ' ' || first == '\t' || first == '\n') return false;
  // Lines of blanks only are taken for indentation or empty lines in some positions.
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find('\n', start);
    if (end == std::string_view::npos) end = s.size();
    const std::string_view line = s.substr(start, end - start);
    // The loop runs while start <= size, so the part after a final line feed is visited as an
    // empty line; "a\n  \nb" fails on its second line and is quoted instead.
    if (!line.empty() && line.find_first_not_of(" \t") == std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    size_t length;
    const char c = s[i];
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (isControlAt(s, i, length)) {
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        unsigned code = static_cast<unsigned char>(c);
        if (length == 2) code = static_cast<unsigned char>(s[i + 1]);
        if (length == 3) code = 0xFEFF;
        char buffer[12];
        std::snprintf(buffer, sizeof buffer, code > 0xFF ? "\\u%04X" : "\\x%02X", code);
        out += buffer;
      }
      i += length;
      continue;
    } else {
      out += c;
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string scalar(std::string_view s, int indent) {
  if (isSafePlain(s)) return " " + std::string(s) + "\n";
  if (!canBeLiteral(s)) return " " + quoted(s) + "\n";
  // Chomping: "-" strips the missing final line break, "" keeps one, "+" keeps several.
  size_t trailing = 0;
  while (trailing < s.size() && s[s.size() - 1 - trailing] == '\n') ++trailing;
  // Example: "a\nb" gets |-, "a\nb\n" gets |, and "a\nb\n\n" gets |+ with one extra line feed
  // added by the final loop, so the reader rebuilds exactly the counted trailing breaks.
  const char* indicator = trailing == 0 ? "|-" : trailing == 1 ? "|" : "|+";
  std::string body(s.substr(0, s.size() - trailing));
  std::string out = std::string(" ") + indicator + "\n";
  const std::string pad(static_cast<size_t>(indent), ' ');
  size_t start = 0;
  while (true) {
    const size_t end = body.find('\n', start);
    const std::string_view line = std::string_view(body).substr(start, end == std::string::npos ? end : end - start);
    // Empty lines get no padding. The first line is never empty, because canBeLiteral demands a
    // visible first character, and no line is blanks only. So the indentation the reader detects
    // is exactly indent.
    if (!line.empty()) out += pad;
    out += line;
    out += '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (size_t i = 1; i < trailing; ++i) out += '\n';
  return out;
}

}  // namespace quiz::testmaker::yaml
