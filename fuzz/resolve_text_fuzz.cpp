// Any text resolved as a question text inside a small test folder: no crash, nothing outside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/test_data.h"
#include "script_fuzz_host.h"

namespace {


std::filesystem::path folderPath() {
  return std::filesystem::temp_directory_path() / ("resolve-fuzz-" + std::to_string(getpid()));
}

// Missing files named by a text are created empty; start afresh now and then so the folder stays small.
std::string makeFolder() {
  const auto dir = folderPath();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir / "Sub");
  std::ofstream(dir / "Intro.txt") << "line one\r\nline two\n";
  std::ofstream(dir / "Sub" / "a.TXT") << "x";
  return dir.string() + "/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = makeFolder();
  static quiz::testing::FakePrompts prompts = quiz::fuzzing::answeringPrompts();
  static quiz::testing::FakePlatform platform = quiz::fuzzing::silentPlatform();
  static quiz::TestData store(prompts, platform);
  static const bool ready = (store.setFolders(folder, ""), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)store.resolveText(text);
  (void)store.resolveText("\\\\file:" + text);
  static int runs = 0;
  if (++runs % 100 == 0) makeFolder();
  return 0;
}
