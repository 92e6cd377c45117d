/*
 * Converts a runtime script between its text and its stored form, and ties a script to its test's
 * title. Encoding writes each byte as "x", four decimal digits and "x". Decoding splits at every
 * "x" and rebuilds a byte from each digit piece, listing the pieces it cannot use. Binding puts
 * the title's tag before the script; after decoding, markIntegrity turns that tag into the marker
 * line that passesIntegrity looks for.
 */
#include "script/script_file.h"

#include "common/vbtext.h"

namespace quiz::script {

namespace {

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Shows at most the first 20 bytes of a bad piece in a problem message. Any byte outside 32 to 126
// appears as \xHH, so a tab becomes \x09, and "..." follows when the piece was longer.
std::string printable(std::string_view piece) {
  std::string out;
  for (char c : piece.substr(0, 20)) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) {
      out += c;
    } else {
      static const char* const kHex = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  if (piece.size() > 20) out += "...";
  return out;
}

}  // namespace

std::string encodeScriptFile(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 6);
  for (char c : text) {
    const unsigned code = static_cast<unsigned char>(c);
    out += 'x';
    // A byte is at most 255, so the thousands digit is always 0: 'A' (65) gives "x0065x".
    out += static_cast<char>('0' + code / 1000);
    out += static_cast<char>('0' + code / 100 % 10);
    out += static_cast<char>('0' + code / 10 % 10);
    out += static_cast<char>('0' + code % 10);
    out += 'x';
  }
  return out;
}

std::string decodeScriptFile(std::string_view bytes, std::vector<ScriptFileProblem>* problems) {
  std::string text;
  text.reserve(bytes.size() / 6 + 1);
  size_t start = 0;
  // The <= also reads the piece after the last "x". For "x0065x" the pieces are "", "0065" and "",
  // and only "0065" adds a byte.
  while (start <= bytes.size()) {
    size_t end = bytes.find('x', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view piece = bytes.substr(start, end - start);
    if (!piece.empty()) {
      // Only the last three characters count, so "0065" and "9065" both give 65, and any text in
      // front of them is not looked at.
      const std::string_view last = piece.size() > 3 ? piece.substr(piece.size() - 3) : piece;
      if (!allDigits(last)) {
        if (problems) problems->push_back({start, "\"" + printable(piece) + "\" is not a character code"});
      } else {
        const int code = std::stoi(std::string(last));
        if (code >= 1 && code <= 255) {
          text += static_cast<char>(code);
        } else if (problems) {
          problems->push_back({start, "character code " + std::to_string(code) + " is outside 1 to 255"});
        }
      }
    }
    start = end + 1;
  }
  return text;
}

std::string integrityTag(std::string_view title) {
  std::string tag(kIntegrityOpen);
  tag += title;
  tag += kIntegrityClose;
  return tag;
}

std::string bindToTest(std::string_view script, std::string_view title) {
  return integrityTag(title) + std::string(script);
}

bool unbindFromTest(std::string_view bound, std::string_view title, std::string& script) {
  const std::string tag = integrityTag(title);
  if (bound.substr(0, tag.size()) != tag) {
    script.clear();
    return false;
  }
  script = std::string(bound.substr(tag.size()));
  return true;
}

std::string markIntegrity(std::string_view decoded, std::string_view title) {
  return vb::replaceAll(decoded, integrityTag(title), std::string(kIntegrityMarker) + "\r\n");
}

bool passesIntegrity(std::string_view marked, std::string_view title) {
  // The preview title passes whatever the text holds. Otherwise the marker must appear somewhere,
  // and inStr gives 0 when it is absent.
  return title == kPreviewTitle || vb::inStr(marked, kIntegrityMarker, 1, true) > 0;
}

}  // namespace quiz::script
