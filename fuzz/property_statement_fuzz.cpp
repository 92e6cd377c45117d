// Any statement text through the property statements; a window that accepts everything must see
// targets that hold together (an index only with its cut name, 0 to 9).
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/property_statements.h"
#include "script/property_values.h"
#include "support/fakes.h"

namespace {

// Accepts every set, get and call, but traps on a target whose index lies outside -1 to 9 or whose
// window name is empty, and on a call with more than kMaxMethodArguments arguments.
class AcceptingWindows : public quiz::script::PropertyWindows {
 public:
  static void check(const quiz::script::PropertyTarget& t) {
    if (t.index < -1 || t.index > 9 || t.window.empty()) __builtin_trap();
  }
  std::optional<quiz::script::PropertyError> set(const quiz::script::PropertyTarget& t, const std::string&) override {
    check(t);
    return std::nullopt;
  }
  std::optional<quiz::script::PropertyError> get(const quiz::script::PropertyTarget& t, std::string& v) override {
    check(t);
    // A read gives back the member name, so every successful read has a value drawn from the
    // target.
    v = t.member;
    return std::nullopt;
  }
  std::optional<quiz::script::PropertyError> call(const quiz::script::PropertyTarget& t,
                                                  const std::vector<std::string>& arguments) override {
    check(t);
    if (arguments.size() > quiz::script::kMaxMethodArguments) __builtin_trap();
    return std::nullopt;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Substitution is the identity, so the statement text reaches the property parsers as it was
  // given.
  const auto same = [](const std::string& s) { return s; };
  AcceptingWindows windows;
  quiz::testing::FakePrompts prompts = quiz::testing::quietPrompts(false, std::nullopt);
  // The same text is tried as a set, a method call and a read, then as a colour and a whole-number
  // value.
  quiz::script::runSetProperty(input, same, windows, prompts);
  quiz::script::runDoMethod(input, same, windows, prompts);
  (void)quiz::script::readProperty(input, same, windows);
  (void)quiz::script::colourValue(input);
  (void)quiz::script::wholeValue(input);
  return 0;
}
