// Assembles the sitting of a test folder as examrun's preparation does, without windows.
//   assembly_bench_run FOLDER [SEED]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assembly/assembly.h"
#include "support/fakes.h"
#include "common/host.h"
#include "common/random.h"
#include "common/test_data.h"


int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FOLDER [SEED]\n", argv[0]);
    return 2;
  }
  // The seed is read in base 10, and text that is not a number gives 0. Without a SEED argument,
  // Random is used as it stands.
  if (argc == 3) quiz::Random::instance().seed(std::strtoull(argv[2], nullptr, 10));
  quiz::testing::FakePrompts prompts = quiz::testing::consolePrompts();
  quiz::testing::FakePlatform platform = quiz::testing::consolePlatform();
  quiz::TestData data(prompts, platform);
  data.setFolders(argv[1], "");
  quiz::assembly::NoProgress progress;
  // Progress reports go to NoProgress, and no options are given. On failure, outcome.problem is
  // printed and the program ends with 1; on success, the number of assembled questions is printed.
  const auto outcome = quiz::assembly::assembleSitting(data, prompts, platform, {}, progress);
  if (!outcome.assembled) {
    std::fprintf(stderr, "assembly stopped: %s\n", outcome.problem.c_str());
    return 1;
  }
  std::printf("%d questions assembled\n", outcome.questions);
  return 0;
}
