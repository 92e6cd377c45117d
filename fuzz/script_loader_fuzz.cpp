// Any bytes as a stored script file (SCR_) and as a plain script text: decoding, the integrity
// check, includes, loop rewriting, statement splitting, presets and the check never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/line_table.h"
#include "script/script_check.h"
#include "script/script_file.h"
#include "script/script_loader.h"
#include "script/variables.h"

namespace {

// Include files that include each other and themselves, and one that names the input again.
bool readInclude(const std::string& name, std::string& text, std::string& id, const std::string& input) {
  id = name;
  if (name == "a.txt") text = "message a\r\n#include b.txt\r\nfor %V1% = 1 to 2";
  else if (name == "b.txt") text = "#INCLUDE a.txt\r\nnext %V1%";
  else if (name == "in.txt") text = input.substr(0, 4096);
  else return false;
  return true;
}

void process(const std::string& text, const std::string& input) {
  using namespace quiz::script;
  const IncludeReader reader = [&](const std::string& n, std::string& t, std::string& id) {
    return readInclude(n, t, id, input);
  };
  ProcessedScript p = processScript(text, reader);
  // Every statement and every problem has its origin; included lines name their include.
  if (p.origins.size() != p.lines.size() || p.problemOrigins.size() != p.problems.size()) __builtin_trap();
  for (const LineOrigin& o : p.origins)
    if (o.line < 1 || (!o.file.empty() && o.file != "a.txt" && o.file != "b.txt" && o.file != "in.txt")) __builtin_trap();
  LineTable table(kRuntimeScriptLines, kRuntimeFiller);
  table.assign(p.lines);
  Variables variables;
  presetVariables(table, variables);
  checkScript(text, reader);
  checkQuestionScript(text);
  questionScriptLines(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string decoded = quiz::script::decodeScriptFile(input);
  const std::string marked = quiz::script::markIntegrity(decoded, "Demo");
  quiz::script::passesIntegrity(marked, "Demo");
  process(marked, input);
  process(input, input);
  return 0;
}
