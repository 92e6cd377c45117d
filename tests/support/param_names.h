#pragma once
// Readable names for the cases of parameterised tests (the fourth argument of
// INSTANTIATE_TEST_SUITE_P), so that test lists show "Cases/ValTest.Reads/3_12abc" instead of the
// raw bytes of the case.
#include <cstddef>
#include <string>
#include <string_view>

namespace quiz::testing {

// A test name from any text: ASCII letters and digits kept, every other run of characters one
// '_', at most 48 characters; "empty" for a text with nothing to keep.
inline std::string caseIdentifier(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (keep) out += c;
    else if (!out.empty() && out.back() != '_') out += '_';
    if (out.size() >= 48) break;
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "empty" : out;
}

// Names each case by its own `name` member.
inline constexpr auto byName = [](const auto& info) { return caseIdentifier(info.param.name); };

// Names each case by its number and a description of it ("3_12abc"): two cases that read alike
// still get names of their own.
template <class Describe>
auto numberedBy(Describe describe) {
  return [describe](const auto& info) { return std::to_string(info.index) + "_" + caseIdentifier(describe(info.param)); };
}

// Whole numbers of a case joined into a name part: "300_150_6000" ("m150" for -150).
template <class... Numbers>
std::string numbersOf(Numbers... numbers) {
  std::string out;
  for (const long long n : {static_cast<long long>(numbers)...}) {
    if (!out.empty()) out += '_';
    out += n < 0 ? "m" + std::to_string(-n) : std::to_string(n);
  }
  return out;
}

}  // namespace quiz::testing
