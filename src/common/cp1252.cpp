/*
 * Converts between Windows-1252 bytes and UTF-8 through a 32-entry table for bytes 0x80 to 0x9F;
 * every other byte is its own code point. A text goes out through appendUtf8, which looks up each
 * high byte with toCodePoint and encodes it with appendCodePoint. It comes back through fromUtf8,
 * which decodes each sequence and maps it with fromCodePoint, whose reverse search of the same
 * table lets the undefined bytes round-trip.
 */
#include "common/cp1252.h"

namespace quiz::cp1252 {
namespace {

// Code points of bytes 0x80..0x9F; the undefined bytes keep their C1 value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes for 0x80 to 0x7FF, e.g. 0xE9 gives C3 A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For 0x20AC: 0xE0|2 = E2, then 0x80|0x02 = 82, then 0x80|0x2C = AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t toCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

unsigned char fromCodePoint(char32_t cp) {
  // Code points 0x80 to 0x9F are not taken directly; they reach a byte only if the table holds
  // them.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

void appendUtf8(std::string& out, std::string_view bytes) {
  // The extra eighth leaves room for high bytes that grow to two or three UTF-8 bytes.
  out.reserve(out.size() + bytes.size() + bytes.size() / 8);
  size_t plain = 0;  // start of the run of ASCII bytes not yet appended
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) continue;
    // ASCII runs are copied in one append rather than byte by byte.
    out.append(bytes.data() + plain, i - plain);
    appendCodePoint(out, toCodePoint(c));
    plain = i + 1;
  }
  out.append(bytes.data() + plain, bytes.size() - plain);
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  appendUtf8(out, bytes);
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Continuation bytes (0x80 to 0xBF) and the overlong leads 0xC0 and 0xC1 get -1, so they are
    // taken as single bytes.
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    if (c >= 0xF8) extra = -1;
    char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < n + 0 + 1 && i + extra <= n - 1 + 1;
    if (ok && i + static_cast<size_t>(extra) >= n + 0) ok = i + static_cast<size_t>(extra) < n;
    // Example: C3 A9 starts with cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9, written as byte 0xE9.
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // A lone 0xC3 at the end of the text fails here and is written as byte 0xC3.
    if (!ok) {  // not UTF-8: take the byte as Latin-1
      out += static_cast<char>(fromCodePoint(c));
      ++i;
      continue;
    }
    out += static_cast<char>(fromCodePoint(cp));
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace quiz::cp1252
