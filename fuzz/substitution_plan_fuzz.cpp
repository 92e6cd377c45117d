// A string assignment runs through a way worked out when its line is compiled; it must always
// give what the full scan of the same text gives. The input is split at NUL bytes into the text,
// the values of %S1% and %S2%, the test's title and the parse mode; any difference traps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/host.h"
#include "common/random.h"
#include "common/vbtext.h"
#include "script/script_engine.h"
#include "script_fuzz_host.h"

namespace {

class TitledHost : public quiz::fuzzing::MemoryHost {
 public:
  std::string title;
  std::string sessionText(quiz::script::SessionText which) override {
    return which == quiz::script::SessionText::TestTitle ? title : std::string();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && parts.size() < 5) parts.emplace_back();
    else parts.back() += static_cast<char>(data[i]);
  }
  parts.resize(5);
  const std::string& text = parts[0];
  // A text that reads as a string function or leaves a file form in the variable takes other
  // ways after the substitution; those are not what is compared here.
  // (A statement holding ".move" is a window command, whatever else it holds.) Variables that may
  // hold a file form are resolved by the assignment before it substitutes.
  const auto mayBeFileForm = quiz::script::Variables::startsLikeFileForm;
  if (quiz::vb::startsWithIgnoreCase(quiz::vb::trim(text), "str.") || quiz::vb::inStr(text, ".move", 1, true) != 0 ||
      mayBeFileForm(parts[1]) || mayBeFileForm(parts[2]))
    return 0;
  TitledHost host;
  host.title = parts[3];
  quiz::script::ScriptEngine engine(host);
  engine.setTestFolder("/test/");
  const auto mode = parts[4].empty() ? quiz::script::ParseMode::Normal
                    : parts[4][0] == 'r' ? quiz::script::ParseMode::Recursive
                                         : quiz::script::ParseMode::Normal;
  auto prepare = [&] {
    quiz::Random::instance().seed(7);
    engine.setParseMode(mode);
    engine.variables().setNumber(1, 7);
    engine.variables().setNumber(2, 0.25);
    engine.variables().setText(1, parts[1]);
    engine.variables().setText(2, parts[2]);
  };
  try {
    prepare();
    const std::string scanned = quiz::vb::trim(engine.evaluateText(text));
    if (mayBeFileForm(scanned)) return 0;
    prepare();
    std::string statement = "%S9% = " + text;
    engine.executeStatement(statement);
    if (engine.variables().text(9) != scanned) __builtin_trap();
  } catch (const quiz::ProgramEnded&) {
  }
  return 0;
}
