#pragma once
// examrun's answer to the script engine's questions: the shared prompts and platform, the values
// of the sitting behind the built-in names (from the test data and the running TestSession), the
// clock in the system locale's short forms, and the main window's buttons and navigation.
// Commands other than the end, jump and property commands are not carried out yet: they do nothing.
#include <string>

#include "common/host.h"
#include "common/test_data.h"
#include "engine/input_operation.h"
#include "script/script_host.h"
#include "ui/property_access.h"

namespace quiz::script {
class ScriptEngine;
}

namespace quiz::ui {

class frmMain;

class ExamrunScriptHost : public script::ScriptHost {
 public:
  ExamrunScriptHost(TestData& data, Prompts& prompts, Platform& platform)
      : data_(data), prompts_(prompts), platform_(platform) {}

  // The engine the host evaluates command arguments with, and the main window once it is open.
  void setEngine(script::ScriptEngine* engine) { engine_ = engine; }
  void setMainWindow(frmMain* window) { window_ = window; }
  // The signed-in student of administered delivery.
  void setStudent(const std::string& name, const std::string& password) {
    studentName_ = name;
    studentPassword_ = password;
  }

  // What session.setrulesscript and session.setquestionshufflemode chose ("" when nothing).
  const std::string& rulesText() const { return rulesText_; }
  const std::string& questionShuffleMode() const { return questionShuffleMode_; }
  const std::string& optionShuffleMode() const { return optionShuffleMode_; }

  Prompts& prompts() override { return prompts_; }
  PromptValues& promptValues() override { return promptValues_; }
  Platform& platform() override { return platform_; }

  std::string dateText() override;
  std::string timeText() override;

  std::string sessionText(script::SessionText which) override;
  double score() override;
  int questionCount() override;
  script::AnswerProgress progress() override;
  int lastAnsweredNumber() override;
  script::QuestionFacts question(int index) override;
  std::string resultDocument(script::ResultDocument which) override;
  std::string categoryPoints(const std::string& name) override;
  std::string questionScriptText() override;

  std::string readProperty(const std::string& text) override;
  void command(script::CommandKind kind, std::string& text) override;
  void click(const std::string& target) override;
  void navigate(script::Navigation direction) override;

 private:
  std::string evaluate(const std::string& text);
  void sessionCommand(const std::string& text);
  [[noreturn]] void endApp();

  TestData& data_;
  Prompts& prompts_;
  Platform& platform_;
  PromptValues promptValues_;
  script::ScriptEngine* engine_ = nullptr;
  frmMain* window_ = nullptr;
  std::string studentName_, studentPassword_;
  std::string rulesText_, questionShuffleMode_, optionShuffleMode_;
  QtPropertyWindows propertyWindows_;
};

}  // namespace quiz::ui
