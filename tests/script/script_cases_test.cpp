// Runs every tests/script/cases/*.qs script against the engine with a recording host and compares
// the transcript with the script's "// expect:" lines (directives: script/script_case.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/script_case.h"

namespace quiz::script {
namespace {

namespace fs = std::filesystem;

// Only ".qs" files are taken, by file name. Sorting fixes the test order, because
// directory_iterator gives no order.
std::vector<std::string> caseFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(QUIZ_SCRIPT_CASES_DIR))
    if (entry.path().extension() == ".qs") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ScriptCases : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptCases, TranscriptMatches) {
  // The file name from the parameter is joined back onto the cases folder.
  const auto r = testing::runScriptCase(readAll(std::string(QUIZ_SCRIPT_CASES_DIR) + "/" + GetParam()));
  EXPECT_EQ(r.got, r.expected);
  for (const auto& [name, texts] : r.files) EXPECT_EQ(texts.second, texts.first) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptCases, ::testing::ValuesIn(caseFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Drops the 3-character ".qs" and turns every non-alphanumeric
                           // character into '_', as test parameter names need: "if-else.qs"
                           // becomes "if_else".
                           std::string name = info.param.substr(0, info.param.size() - 3);
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace quiz::script
