#include "common/text_cipher.h"

#include <cstdint>
#include <cstring>

#include "common/cipher_constants.h"
#include "common/random.h"
#include "common/vbtext.h"

namespace quiz::cipher {

namespace {

int code(char c) { return static_cast<unsigned char>(c); }

// The shift for one enciphering, 1..9. A shift is left out when some character of the text would
// land on a zero byte, below zero, or on the substitute code without being a blank, so that every
// text comes back whole (tabs and line breaks included). direction is -1 (plain) or +1 (keyed).
int drawShift(std::string_view text, int direction) {
  bool allowed[10] = {false, true, true, true, true, true, true, true, true, true};
  for (char c : text) {
    for (int k = 1; k <= 9; ++k) {
      const int shifted = ((code(c) + direction * k) % 256 + 256) % 256;
      const bool wraps = direction < 0 && code(c) - k < 0;
      if (wraps || shifted == 0 || (shifted == kSubstituteCode && code(c) + direction * k != kBlank)) allowed[k] = false;
    }
  }
  int choices = 0;
  for (int k = 1; k <= 9; ++k) choices += allowed[k];
  Random& random = Random::instance();
  random.advanceByTimeOfDay();
  if (choices == 0) return 1;
  int pick = static_cast<int>(choices * random.next());
  for (int k = 1; k <= 9; ++k)
    if (allowed[k] && pick-- == 0) return k;
  return 1;
}

char filler() {
  return static_cast<char>(kFillerLow + static_cast<int>((kFillerHigh - kFillerLow + 1) * Random::instance().next()));
}

bool isPadding(char c) { return c == ' ' || c == '\0'; }

// Whether the eight bytes at p are all blanks or all zeros.
bool isPaddingWord(const char* p) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word == 0 || word == kBlanks;
}

// The field text without blank or zero padding on the right. A record's fields are mostly
// padding, so it is passed over a word at a time where it is all blanks or all zeros.
std::string_view stripPadding(std::string_view field) {
  const char* p = field.data();
  size_t n = field.size();
  while (n >= 32 && isPaddingWord(p + n - 8) && isPaddingWord(p + n - 16) && isPaddingWord(p + n - 24) &&
         isPaddingWord(p + n - 32))
    n -= 32;
  while (n > 0) {
    if (n >= 8 && isPaddingWord(p + n - 8)) {
      n -= 8;
      continue;
    }
    if (!isPadding(p[n - 1])) break;
    --n;
  }
  size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  return field.substr(i, n - i);
}

}  // namespace

std::string encipher(std::string_view text) {
  const std::string plain = vb::trim(text);
  if (plain.empty()) return {};
  if (plain[0] == '\0') return plain;
  const int k = drawShift(plain, -1);
  std::string out;
  out.reserve(plain.size() + 3);
  out += static_cast<char>(kPlainMarkerBase + k);
  for (char c : plain) {
    int shifted = code(c) - k;
    if (shifted == kBlank) shifted = kSubstituteCode;
    out += static_cast<char>(shifted);
  }
  out += out.substr(out.size() - 2);
  return out;
}

std::string decipher(std::string_view field) {
  const std::string_view text = stripPadding(field);
  if (text.empty() || text[0] == '\0') return {};
  const int k = code(text[0]) - kPlainMarkerBase;
  // Decoded in place into one buffer: the marker first, then the text, then the two check
  // characters; a code that would leave the byte range is dropped.
  std::string decoded(text.size(), '\0');
  char* out = decoded.data();
  size_t n = 0;
  for (char c : text) {
    const int plain = code(c) == kSubstituteCode ? kBlank + k : code(c) + k;
    if (plain < 0 || plain > 255) continue;
    out[n++] = static_cast<char>(plain);
  }
  if (n <= 3) return {};
  const std::string_view body = vb::trimView(std::string_view(out + 1, n - 3));
  std::memmove(out, body.data(), body.size());
  decoded.resize(body.size());
  return decoded;
}

std::string encipherWithKey(std::string_view text, std::string_view key) {
  const std::string plain = vb::trim(text);
  if (plain.empty()) return {};
  if (plain[0] == '\0') return plain;
  const std::string shifted = std::string(key) + plain;
  const int k = drawShift(shifted, +1);
  std::string out;
  out.reserve(2 + shifted.size() * 2);
  out += static_cast<char>(kKeyedMarkerBase + k);
  out += filler();
  for (char c : shifted) {
    int v = (code(c) + k) % 256;
    if (v == kBlank) v = kSubstituteCode;
    out += static_cast<char>(v);
    out += filler();
  }
  return out;
}

std::string decipherWithKey(std::string_view field, std::string_view key) {
  const std::string_view text = stripPadding(field);
  if (text.empty() || text[0] == '\0') return {};
  const int k = code(text[0]) - kKeyedMarkerBase;
  std::string decoded;
  decoded.reserve(text.size() / 2 + 1);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int plain = code(text[i]) == kSubstituteCode ? kBlank - k : code(text[i]) - k;
    decoded += static_cast<char>((plain % 256 + 256) % 256);
  }
  const std::string trimmed = vb::trim(decoded);
  if (trimmed.size() < key.size() + 1 || std::string_view(trimmed).substr(1, key.size()) != key)
    return kInvalidKeyText;
  return trimmed.substr(key.size() + 1);
}

}  // namespace quiz::cipher
