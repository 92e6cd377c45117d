#pragma once
// The script host of a benchmark program: the console prompts and platform, and the test's title
// as the only session text.
#include <string>

#include "common/input_operation.h"
#include "script/script_host.h"
#include "support/fakes.h"

namespace quiz::bench {

class ConsoleScriptHost : public script::ScriptHost {
 public:
  std::string title;

  Prompts& prompts() override { return prompts_; }
  PromptValues& promptValues() override { return values_; }
  Platform& platform() override { return platform_; }
  std::string sessionText(script::SessionText which) override {
    return which == script::SessionText::TestTitle ? title : std::string();
  }

 private:
  testing::FakePrompts prompts_ = testing::consolePrompts();
  testing::FakePlatform platform_ = testing::consolePlatform();
  PromptValues values_;
};

}  // namespace quiz::bench
