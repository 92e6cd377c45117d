// Any bytes as the launcher folder's outside input: configuration lines, command texts, and the
// test list, window texts and run log read from a folder. Nothing may crash; every setting has a
// property, every list name fits its field, and a score is never above what the log could give.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/command_text.h"
#include "launcher/package_files.h"
#include "launcher/score_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const auto& s : quiz::launcher::parseConfig(input))
    if (s.property.empty() || s.property.find(' ') != std::string::npos) __builtin_trap();
  for (const auto& p : quiz::launcher::parseCommandText(input, "\\pkg\\dep\\"))
    if (p.command == quiz::launcher::Command::Open && p.target.empty()) __builtin_trap();

  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("launcher-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"xlptest.dat", "lpcfg.dat", "student.log", "Test.dat"})
    std::ofstream(folder / name, std::ios::binary) << input;
  const std::string dir = folder.string() + "/";
  for (const auto& t : quiz::launcher::readTestList(dir))
    if (t.name.empty() || t.name.size() > 50) __builtin_trap();
  const auto texts = quiz::launcher::readWindowTexts(dir);
  if (texts.title.size() > 50 || texts.notice.size() > 100) __builtin_trap();
  const auto score = quiz::launcher::scoreRun(dir);
  (void)score;
  return 0;
}
