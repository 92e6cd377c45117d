// Any text as an if condition (and as a pattern): the operator split, the comparison and the
// if group that follows never crash; the group always ends on its end if or the table's end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/vbtext.h"
#include "script/arithmetic.h"
#include "script/script_engine.h"
#include "script_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  using namespace quiz::script;
  const ConditionParts parts = splitCondition(input);
  compareTexts(parts.op, parts.left, parts.right);
  quiz::vb::like(parts.left, parts.right);

  quiz::fuzzing::MemoryHost host;
  ScriptEngine engine(host);
  engine.setTestFolder("/test/");
  engine.setStepLimit(5000);
  engine.loadScriptText("onstart\r\nif " + input + "\r\nmessage in\r\nif " + input +
                        "\r\nend if\r\nend if\r\nmessage out\r\nend onstart\r\n");
  engine.runBlock("onstart");
  std::string text = "if " + input;
  int index = 1;
  engine.handleIf(text, index);
  if (index < 1 || index > kRuntimeScriptLines) __builtin_trap();
  return 0;
}
