// Any text as statements: each line executed on its own, the whole text run as a block, as a
// question script block (whose clicks run further question blocks and scans, nested) and as
// substitution input. A step limit bounds loops; every prompt is
// answered; files live in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/host.h"
#include "script/script_engine.h"
#include "script_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  quiz::fuzzing::MemoryHost host;
  host.files["/test/data.xml"] = "<a>1</a><b>2</b>";
  host.files["/test/inc.txt"] = input.substr(0, 512);
  host.questionScript = "onbuttonpress\r\n" + input + "\r\nend onbuttonpress\r\nondisplay\r\n" + input +
                        "\r\nend ondisplay\r\n";
  host.otherQuestionScript = "onshowanswers\r\n" + input + "\r\nend onshowanswers\r\n";
  quiz::script::ScriptEngine engine(host);
  host.engine = &engine;
  engine.setTestFolder("/test/");
  engine.setStepLimit(2000);
  try {
    engine.loadScriptText("onstart\r\n" + input + "\r\nend onstart\r\nsub s\r\n" + input + "\r\nend s\r\n");
    engine.presetVariables();
    engine.runBlock("onstart");
    engine.runQuestionBlock("onbuttonpress", true);
    engine.runWindowBlock("test", "load");
    size_t start = 0;
    int lines = 0;
    while (start <= input.size() && lines++ < 16) {
      size_t end = input.find('\n', start);
      if (end == std::string::npos) end = input.size();
      std::string statement = input.substr(start, end - start);
      engine.executeStatement(statement);
      int index = 1;
      engine.handleIf(statement, index);
      start = end + 1;
    }
    engine.evaluateText(input);
  } catch (const quiz::ProgramEnded&) {
  }
  return 0;
}
