// Assembles the sitting of a test folder as examrun's preparation does, without windows.
//   assembly_bench_run FOLDER [SEED]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assembly/assembly.h"
#include "common/host.h"
#include "common/random.h"
#include "common/test_data.h"

namespace {

class ConsolePrompts : public quiz::Prompts {
 public:
  void information(const std::string& message, const std::string& title) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  }
  bool yesNo(const std::string&, const std::string&) override { return false; }
  std::string inputDialog(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return {};
  }
};

class ConsolePlatform : public quiz::Platform {
 public:
  void playSound(const std::string&) override {}
  bool startProgram(const std::string&, bool) override { return false; }
  bool openDocument(const std::string&) override { return false; }
  void yield() override {}
  quiz::ScreenSize screenSize() override { return {}; }
  [[noreturn]] void endProgram(int code) override { std::exit(code == 0 ? 1 : code); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FOLDER [SEED]\n", argv[0]);
    return 2;
  }
  if (argc == 3) quiz::Random::instance().seed(std::strtoull(argv[2], nullptr, 10));
  ConsolePrompts prompts;
  ConsolePlatform platform;
  quiz::TestData data(prompts, platform);
  data.setFolders(argv[1], "");
  quiz::assembly::NoProgress progress;
  const auto outcome = quiz::assembly::assembleSitting(data, prompts, platform, {}, progress);
  if (!outcome.assembled) {
    std::fprintf(stderr, "assembly stopped: %s\n", outcome.problem.c_str());
    return 1;
  }
  std::printf("%d questions assembled\n", outcome.questions);
  return 0;
}
