// Any bytes as an SCR_ file: decoding never fails, every character it yields is a code from 1 to
// 255, and a decoded text encodes and decodes back to itself; the integrity check holds up too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/script_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<quiz::script::ScriptFileProblem> problems;
  const std::string text = quiz::script::decodeScriptFile(bytes, &problems);
  for (char c : text)
    if (c == '\0') __builtin_trap();
  for (const auto& p : problems)
    if (p.offset > size || p.message.empty()) __builtin_trap();
  if (quiz::script::decodeScriptFile(quiz::script::encodeScriptFile(text)) != text) __builtin_trap();

  const std::string title = text.substr(0, text.size() % 40);
  const std::string marked = quiz::script::markIntegrity(text, title);
  (void)quiz::script::passesIntegrity(marked, title);
  if (!quiz::script::passesIntegrity(quiz::script::markIntegrity(quiz::script::bindToTest(text, title), title), title))
    __builtin_trap();
  std::string script;
  if (!quiz::script::unbindFromTest(quiz::script::bindToTest(text, title), title, script) || script != text)
    __builtin_trap();
  return 0;
}
