// Writes a test folder of N single-choice questions that a sitting takes in order, all of them,
// without a count window; or only the script file of a folder's test, bound to its title.
//   startup_bench_sitting FOLDER N
//   startup_bench_sitting FOLDER script
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/folder_builder.h"
#include "support/script_fixture.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[2]) == "script") {
    const std::string folder = std::string(argv[1]) + "/";
    const auto header = quiz::RecordFile(folder + "Test.dat", quiz::layout::header::kLength).read(1);
    if (!header) {
      std::fprintf(stderr, "cannot read %sTest.dat\n", folder.c_str());
      return 1;
    }
    quiz::testing::writeScript(folder + "SCR_", quiz::decodeHeader(*header).appearance.title);
    return 0;
  }
  const int n = argc == 3 ? std::atoi(argv[2]) : 0;
  if (n < 1) {
    std::fprintf(stderr, "usage: %s FOLDER N|script\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path folder(argv[1]);
  fs::create_directories(folder);
  quiz::TestHeader header = quiz::TestHeader::makeNew("1/1/2026");
  header.appearance.title = "Long Sitting";
  header.askCount = "0";
  header.shuffleQuestions = "0";
  quiz::testing::writeHeader((folder / "Test.dat").string(), header);
  quiz::testing::writeScript((folder / "SCR_").string(), header.appearance.title);
  std::vector<quiz::QuestionRecord> questions;
  for (int i = 1; i <= n; ++i) {
    quiz::QuestionRecord q = quiz::testing::makeQuestion("L" + std::to_string(i), "Category " + std::to_string(i % 7),
                                                         "Question " + std::to_string(i) + ": is this the answer?");
    q.kind = "1";
    questions.push_back(q);
  }
  fs::remove(folder / "qzqd.dat");
  quiz::testing::writeQuestions((folder / "qzqd.dat").string(), questions);
  return 0;
}
