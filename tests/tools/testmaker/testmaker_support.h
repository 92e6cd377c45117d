#pragma once
// Small helpers for the testmaker tests: a source with two plain questions, files on disk, a
// command run as the program runs it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/testmaker/commands.h"
#include "tools/testmaker/source_keys.h"
#include "tools/testmaker/test_source.h"

namespace quiz::testmaker::testing {

inline QuestionRecord choiceQuestion(const std::string& id, const std::string& category = "General") {
  QuestionRecord q = keys::defaultQuestion();
  q.id = id;
  q.kind = std::string(keys::kSingle);
  q.category = category;
  q.text = "Which one?";
  q.options[0] = "This one";
  q.options[1] = "That one";
  q.correct[0] = "1";
  return q;
}

inline TestSource twoQuestionSource() {
  TestSource s;
  s.header = keys::defaultHeader("2024-01-02");
  s.header.appearance.title = "Sample";
  s.questions = {choiceQuestion("Q1"), choiceQuestion("Q2")};
  s.script = "onstart\r\nmessage Hello\r\nend onstart\r\n";
  return s;
}

// A command as the program runs it: its exit code and what it printed.
struct ToolRun {
  int code;
  std::string out, err;
};

inline ToolRun runTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = run(args, out, err);
  return {code, out.str(), err.str()};
}

inline void writeText(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quiz::testmaker::testing
