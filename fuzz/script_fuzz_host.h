#pragma once
// A script host for the fuzz targets: files live in memory (nothing the input names touches the
// disk), every prompt gets an answer that its kind accepts, windows do nothing.
#include <map>
#include <string>

#include "common/host.h"
#include "common/input_operation.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "support/fakes.h"

namespace quiz::fuzzing {

// Prompts that answer yes and "1" (which every input kind accepts); a platform that starts
// nothing and ends the program by throwing.
inline testing::FakePrompts answeringPrompts() { return testing::quietPrompts(true, "1"); }
inline testing::FakePlatform silentPlatform() { return testing::quietPlatform(testing::FakePlatform::Ending::Throw, false); }

class MemoryHost : public script::ScriptHost {
 public:
  std::map<std::string, std::string> files;
  std::string questionScript;
  testing::FakePrompts promptsImpl = answeringPrompts();
  PromptValues values;
  testing::FakePlatform platformImpl = silentPlatform();

  Prompts& prompts() override { return promptsImpl; }
  PromptValues& promptValues() override { return values; }
  Platform& platform() override { return platformImpl; }
  bool readFile(const std::string& path, std::string& out, size_t maxBytes) override {
    const auto it = files.find(path);
    if (it == files.end() || it->second.size() > maxBytes) return false;
    out = it->second;
    return true;
  }
  bool writeFile(const std::string& path, std::string_view text) override {
    if (files.size() > 64 || text.size() > (1u << 20)) return false;
    files[path] = std::string(text);
    return true;
  }
  bool exists(const std::string& path) override { return files.count(path) > 0; }
  std::string dateText() override { return "3/15/2024"; }
  std::string timeText() override { return "2:05:09 PM"; }
  double score() override { return 12.5; }
  int questionCount() override { return 3; }
  script::QuestionFacts question(int) override {
    script::QuestionFacts q;
    q.exists = true;
    q.number = 1;
    q.id = "7";
    q.text = "Question $Q.TEXT %V1%";
    return q;
  }
  std::string questionScriptText() override { return questionScript; }
  std::string readProperty(const std::string& call) override { return call; }

  // With an engine, clicks do what the main window's buttons do with the question's script:
  // Show Answers runs onshowanswers (on another question's script, as if the click had moved on),
  // the question button runs onbuttonpress, and the explanation button redraws (reads ondisplay).
  script::ScriptEngine* engine = nullptr;
  std::string otherQuestionScript;
  void click(const std::string& target) override {
    if (!engine) return;
    if (target == "show") {
      std::swap(questionScript, otherQuestionScript);
      engine->runQuestionBlock("onshowanswers", false);
    } else if (target == "qbutton") {
      engine->runQuestionBlock("onbuttonpress", true);
    } else if (target == "hint") {
      engine->scanQuestionBlock("ondisplay", {});
    }
  }
};

}  // namespace quiz::fuzzing
