/*
 * Converts texts between the YAML source's form (UTF-8, LF line ends) and the test files' form
 * (Windows-1252, CR LF), and checks whether a stored value would survive its text field. The
 * line-break helpers build on each other: toCrLf first runs crlfToLf so that existing pairs are
 * not doubled. toCp1252 decodes one UTF-8 sequence at a time and maps it, stopping at the first
 * failure with a message. For a separator that is not empty, join with a separator undoes splitAll
 * with the same one.
 */
#include "tools/testmaker/source_text.h"

#include <cstdio>

#include "common/cp1252.h"

namespace quiz::testmaker::text {

bool hasOnlyCrLf(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      // A CR counts only when an LF follows it, and ++i steps over that LF so it is not then taken
      // for a lone LF: "a\r\nb" passes, "a\rb" fails.
      if (i + 1 >= s.size() || s[i + 1] != '\n') return false;
      ++i;
    } else if (s[i] == '\n') {
      return false;
    }
  }
  return true;
}

std::string crlfToLf(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Only the CR of a CR LF pair is dropped; a lone CR is copied, so "a\r\r\nb" gives "a\r\nb".
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  return out;
}

std::string toCrLf(std::string_view s) {
  // Normalising first keeps an existing CR LF from becoming CR CR LF: "a\r\nb\nc" becomes
  // "a\nb\nc", then "a\r\nb\r\nc".
  const std::string lf = crlfToLf(s);
  std::string out;
  out.reserve(lf.size() + lf.size() / 16);
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

namespace {

std::string codePointName(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

}  // namespace

bool toCp1252(std::string_view utf8, std::string& out, std::string& error) {
  out.clear();
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the count of continuation bytes: 0xxxxxxx 0, 110xxxxx 1, 1110xxxx 2,
    // 11110xxx 3; a continuation byte or 0xF8 and above gives -1.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // Keeps the payload bits of the lead byte; for "é" (C3 A9) this is 0x03, then (0x03 << 6) |
    // 0x29 gives 0xE9.
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // The whole sequence must lie inside the text, so a sequence cut off at the end fails.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      error = "holds a byte that is not UTF-8 (position " + std::to_string(i + 1) + ")";
      return false;
    }
    const unsigned char byte = cp1252::fromCodePoint(cp);
    // A '?' from fromCodePoint is taken to mean the character has no Windows-1252 form, unless the
    // character was itself '?'.
    if (byte == '?' && cp != U'?') {
      error = "holds the character " + codePointName(cp) + ", which Windows-1252 cannot store";
      return false;
    }
    out += static_cast<char>(byte);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::string storageProblem(std::string_view value) {
  // Only a space at either end is checked here; a value of one space fails both tests.
  if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
    return "begins or ends with blanks, which the test files do not keep";
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes below 32 are control characters; TAB, CR and LF are the ones a field keeps.
    if (u < 32 && c != '\t' && c != '\r' && c != '\n')
      return "holds the control character " + codePointName(u) + ", which the test files cannot keep";
  }
  return {};
}

std::vector<std::string> splitAll(std::string_view s, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(separator, start);
    if (at == std::string_view::npos) {
      // The text after the last separator is always a part, even when empty: "x,,y" split at ","
      // gives "x", "", "y".
      parts.emplace_back(s.substr(start));
      return parts;
    }
    parts.emplace_back(s.substr(start, at - start));
    start = at + separator.size();
  }
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    // A separator goes before every part but the first.
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace quiz::testmaker::text
