// The learning launch's preparation, as the launcher does it, on a launcher folder's test 1:
// the play folder cleared, the test copied without its logs, the copy's header rewritten.
//   launch_bench_prepare LAUNCHER_FOLDER
#include <cstdio>
#include <string>

#include "launcher/launch_preparation.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LAUNCHER_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace quiz::launcher;
  const std::string folder = std::string(argv[1]) + "/";
  const std::string play = folder + kPlayFolder + "/";
  std::string error;
  clearPlayFolder(play, &error);
  const LearningRules rules = learningRules({{"Category 01", "Category 02", "Category 03"}, "ALL"}, false);
  if (!copyTestFiles(folder + "1/", play, learningCopyExceptions(), &error) ||
      !writeLearningHeader(play, rules.script, LearningOptions{}, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
