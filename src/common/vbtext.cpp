/*
 * Implements the text and number rules over byte strings: trimming, case folding, 1-based
 * searching and slicing, splitting and replacing, the lenient val reader and the strict isNumeric
 * test, rounding, number text and the Like matcher. The functions keep no state between calls;
 * lower() is the case rule behind every ignore-case comparison and search.
 */
#include "common/vbtext.h"

#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace quiz::vb {

std::string trim(std::string_view s) { return std::string(trimView(s)); }

// Example: "  ab " gives "ab", and an all-blank text gives an empty view; the view points into s's
// storage.
std::string_view trimView(std::string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && s[begin] == ' ') ++begin;
  while (end > begin && s[end - 1] == ' ') --end;
  return s.substr(begin, end - begin);
}

std::string ltrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string rtrim(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

char lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // The upper byte range shifts by 32 as ASCII does, with 0xD7 returned as is; the four bytes in
  // the switch pair up outside that pattern.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
  }
}

char upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

std::string lcase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

std::string ucase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upper(c);
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

namespace {
bool matchesAt(std::string_view hay, std::string_view needle, size_t pos, bool ignoreCase) {
  // Callers keep pos + needle.size() within hay, since the ignore-case loop indexes without
  // checks.
  if (!ignoreCase) return hay.compare(pos, needle.size(), needle) == 0;
  for (size_t k = 0; k < needle.size(); ++k)
    if (lower(hay[pos + k]) != lower(needle[k])) return false;
  return true;
}
}  // namespace

size_t inStr(std::string_view hay, std::string_view needle, size_t start, bool ignoreCase) {
  // Start 0 counts as 1. Example: inStr("abcabc", "c", 4) searches from index 3 and returns 6;
  // start 7 is past the end and gives 0, even for an empty needle.
  if (start < 1) start = 1;
  if (hay.empty() || start > hay.size()) return 0;
  if (needle.empty()) return start;
  if (!ignoreCase) {
    const size_t p = hay.find(needle, start - 1);
    return p == std::string_view::npos ? 0 : p + 1;
  }
  for (size_t pos = start - 1; pos + needle.size() <= hay.size(); ++pos)
    if (matchesAt(hay, needle, pos, true)) return pos + 1;
  return 0;
}

size_t inStrRev(std::string_view hay, std::string_view needle, bool ignoreCase) {
  if (hay.empty() || needle.size() > hay.size()) return 0;
  if (needle.empty()) return hay.size();
  // pos starts one past the last possible start and is decremented before use, so the loop visits
  // each start down to 0 without wrapping. Example: "abab" with "ab" tries index 2 first and
  // returns 3.
  for (size_t pos = hay.size() - needle.size() + 1; pos-- > 0;)
    if (matchesAt(hay, needle, pos, ignoreCase)) return pos + 1;
  return 0;
}

std::string mid(std::string_view s, long long start, long long count) {
  if (start < 1) start = 1;
  // Example: mid("hello", 2, 3) starts at index 1 and gives "ell"; start 6 gives ""; a count
  // running past the end is clipped by substr.
  const auto from = static_cast<size_t>(start - 1);
  if (from >= s.size()) return {};
  if (count < 0) return std::string(s.substr(from));
  return std::string(s.substr(from, static_cast<size_t>(count)));
}

std::string left(std::string_view s, long long count) {
  if (count <= 0) return {};
  return std::string(s.substr(0, static_cast<size_t>(count)));
}

std::string right(std::string_view s, long long count) {
  if (count <= 0) return {};
  const auto n = static_cast<size_t>(count);
  return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view with) {
  // An empty find would be found at pos again and again without advancing, so the text comes back
  // unchanged.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    const size_t hit = text.find(find, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(with);
    // Matches never overlap, since the search resumes after each one: "aaa" with "aa" replaced by
    // "b" gives "ba".
    pos = hit + find.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  if (delimiter.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  size_t pos = 0;
  while (true) {
    const size_t hit = text.find(delimiter, pos);
    if (hit == std::string_view::npos) break;
    parts.emplace_back(text.substr(pos, hit - pos));
    pos = hit + delimiter.size();
  }
  // The piece after the last delimiter is always added, so "a,b," split on "," gives "a", "b" and
  // "".
  parts.emplace_back(text.substr(pos));
  return parts;
}

namespace {

// Hex and octal literals read as 16-bit values when they fit in four (six) digits, else 32-bit,
// the way the language they come from reads them.
double radixValue(std::string_view digits, int radix) {
  uint64_t v = 0;
  size_t used = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    // Reading stops at the first byte that is not a digit of the radix, so "&O19" reads only the
    // 1.
    if (d >= radix) break;
    v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
    // A value beyond 32 bits reads as 0 at once.
    if (v > 0xFFFFFFFFull) return 0;
    ++used;
  }
  // Example: &HFFFF has four digits and fits 16 bits, so it reads as -1; &H0FFFF has five digits
  // and reads as 65535; &HFFFFFFFF reads as -1 through the 32-bit cast.
  if (v <= 0xFFFF && ((radix == 16 && used <= 4) || (radix == 8 && used <= 6)))
    return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

}  // namespace

double val(std::string_view s) {
  std::string t;
  t.reserve(s.size());
  // Blanks, tabs and line feeds are removed everywhere first, so "1 2" reads as 12.
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n') t += c;
  if (t.size() >= 2 && t[0] == '&') {
    const char k = upper(t[1]);
    if (k == 'H') return radixValue(std::string_view(t).substr(2), 16);
    if (k == 'O') return radixValue(std::string_view(t).substr(2), 8);
    // An '&' followed by any other character reads the rest as octal: "&17" gives 15.
    return radixValue(std::string_view(t).substr(1), 8);
  }
  std::string number;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) number += t[i++];
  bool digits = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') { number += t[i++]; digits = true; }
  if (i < t.size() && t[i] == '.') {
    number += t[i++];
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { number += t[i++]; digits = true; }
  }
  // A sign or point with no digit gives 0; "1.2.3" stops at the second point and reads 1.2.
  if (!digits) return 0;
  if (i < t.size() && (upper(t[i]) == 'E' || upper(t[i]) == 'D')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
    bool expDigits = false;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') { exponent += t[j++]; expDigits = true; }
    // An exponent letter without digits is dropped, so "2E" reads as 2; a D exponent is passed to
    // strtod as e, so "2D3" reads as 2000.
    if (expDigits) number += exponent;
  }
  const double v = std::strtod(number.c_str(), nullptr);
  // Overflow to infinity, as in "1E400", reads as 0.
  return std::isfinite(v) ? v : 0;
}

bool isNumeric(std::string_view s) {
  const std::string t = trim(s);
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // A sign may come before &H or &O; a lone "&" falls through to the decimal path and fails there.
  if (i + 1 < t.size() && t[i] == '&') {
    const char k = upper(t[i + 1]);
    if (k != 'H' && k != 'O') return false;
    i += 2;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i) {
      const char c = upper(t[i]);
      const bool octal = c >= '0' && c <= '7';
      const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
      if (k == 'H' ? !hex : !octal) return false;
    }
    return true;
  }
  bool digits = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digits = true; }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digits = true; }
  }
  if (!digits) return false;
  if (i < t.size() && (upper(t[i]) == 'E' || upper(t[i]) == 'D')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool expDigits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; expDigits = true; }
    if (!expDigits) return false;
  }
  // The whole trimmed text must be used: "12a" gives false, though val reads it as 12.
  return i == t.size();
}

double intPart(double x) { return std::floor(x); }

double roundHalfEven(double x) {
  const double r = std::round(x);
  // Only exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, while 2.6
  // keeps std::round's 3.
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return r;
}

long long roundHalfEvenToInt(double x) {
  const double r = roundHalfEven(x);
  // Results beyond about ±9.2e18, and NaN, which fails both comparisons, give 0.
  if (!(r > -9.2e18 && r < 9.2e18)) return 0;
  return static_cast<long long>(r);
}

int toInt(double x) {
  if (std::isnan(x)) return 0;
  // The clamps are tested on doubles, so the cast only sees values inside the int range;
  // 2147483647.9 gives the maximum.
  if (x >= 2147483647.0) return std::numeric_limits<int>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

std::string numberText(double x) {
  if (!std::isfinite(x)) return "0";
  if (x == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", x);  // d.dddddddddddddde±XX: 15 significant digits
  std::string s(buf);
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  // The mantissa digits without the point, trailing zeros cut: 1.5 gives "15" with exponent 0.
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  // Example: 1e15 has exponent 15 and gives "1E+15"; 0.00015 has exponent -4 and stays in fixed
  // form.
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + ex;
  }
  if (exponent < 0) {
    // -exponent-1 zeros follow the point, with no leading 0: 0.05 (digits "5", exponent -2) gives
    // ".05".
    out += "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    return out;
  }
  const auto whole = static_cast<size_t>(exponent) + 1;
  // Example: 1200 has digits "12" and four whole places, padded to "1200"; 12.5 has digits "125"
  // and two whole places, giving "12.5".
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

namespace {

// One pattern element; every kind except Star takes exactly one character.
struct LikeToken {
  enum Kind { Literal, AnyOne, Digit, Star, Set } kind = Literal;
  unsigned char ch = 0;
  std::bitset<256> set;
  bool negate = false;

  bool matches(unsigned char c) const {
    switch (kind) {
      case Literal: return c == ch;
      case AnyOne: return true;
      case Digit: return c >= '0' && c <= '9';
      case Set: return set.test(c) != negate;
      case Star: return true;
    }
    return false;
  }
};

bool compileLike(std::string_view pattern, std::vector<LikeToken>& tokens) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const auto c = static_cast<unsigned char>(pattern[i]);
    LikeToken t;
    if (c == '?') t.kind = LikeToken::AnyOne;
    else if (c == '#') t.kind = LikeToken::Digit;
    else if (c == '*') t.kind = LikeToken::Star;
    else if (c == '[') {
      // A '[' with no ']' after it makes the whole pattern malformed, and like returns false.
      const size_t close = pattern.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      std::string_view body = pattern.substr(i + 1, close - i - 1);
      t.kind = LikeToken::Set;
      if (!body.empty() && body[0] == '!') { t.negate = true; body.remove_prefix(1); }
      for (size_t k = 0; k < body.size(); ++k) {
        const auto lo = static_cast<unsigned char>(body[k]);
        // A '-' between two characters makes a range; one at the start or end is literal, so [a-]
        // holds 'a' and '-'.
        if (k + 2 < body.size() && body[k + 1] == '-') {
          const auto hi = static_cast<unsigned char>(body[k + 2]);
          if (hi < lo) return false;
          for (unsigned v = lo; v <= hi; ++v) t.set.set(v);
          k += 2;
        } else {
          t.set.set(lo);
        }
      }
      i = close;
    } else {
      t.ch = c;
    }
    // Runs of stars collapse into one, which cuts the backtracking without changing what matches.
    if (t.kind == LikeToken::Star && !tokens.empty() && tokens.back().kind == LikeToken::Star) continue;
    tokens.push_back(t);
  }
  return true;
}

}  // namespace

bool like(std::string_view text, std::string_view pattern) {
  std::vector<LikeToken> tokens;
  if (!compileLike(pattern, tokens)) return false;
  // Greedy match with a return point at the last star: every other token takes one character.
  size_t ti = 0, pi = 0;
  size_t starP = std::string_view::npos, starT = 0;
  // Example: "abcd" against "a*d": 'a' matches; the star records text position 1; 'b' and then 'c'
  // fail against 'd', each time moving the star's run one further; 'd' at 3 matches and every
  // token is used.
  while (ti < text.size()) {
    if (pi < tokens.size() && tokens[pi].kind == LikeToken::Star) {
      starP = pi++;
      starT = ti;
    } else if (pi < tokens.size() && tokens[pi].matches(static_cast<unsigned char>(text[ti]))) {
      ++pi;
      ++ti;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      ti = ++starT;
    } else {
      return false;
    }
  }
  while (pi < tokens.size() && tokens[pi].kind == LikeToken::Star) ++pi;
  return pi == tokens.size();
}

}  // namespace quiz::vb
