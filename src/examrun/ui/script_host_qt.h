#pragma once
// examrun's answer to the script engine's questions: the shared prompts and platform, the values
// of the sitting behind the built-in names (from the test data and the running TestSession), the
// clock in the system locale's short forms, and the main window's buttons and navigation.
// Commands go first to the core's file, program and wait commands, then to the window commands
// (documents, pictures, pages, printing, mail, display settings), then to the end, jump and
// property commands here.
#include <string>

#include "common/host.h"
#include "common/test_data.h"
#include "common/input_operation.h"
#include "examrun/ui/window_commands_qt.h"
#include "script/script_host.h"
#include "script/ui/property_access.h"

namespace quiz::script {
class ScriptEngine;
}

namespace quiz::ui {

class frmMain;

class ExamrunScriptHost : public script::ScriptHost {
 public:
  ExamrunScriptHost(TestData& data, Prompts& prompts, Platform& platform)
      : data_(data), prompts_(prompts), platform_(platform), windows_(data, prompts, platform) {}

  // The engine the host evaluates command arguments with, and the main window once it is open.
  void setEngine(script::ScriptEngine* engine) {
    engine_ = engine;
    windows_.setEngine(engine);
  }
  void setMainWindow(frmMain* window) {
    window_ = window;
    windows_.setMainWindow(window);
  }
  ExamrunCommandWindows& commandWindows() { return windows_; }
  QtPropertyWindows& propertyWindows() { return propertyWindows_; }
  // The signed-in student of administered delivery.
  void setStudent(const std::string& name, const std::string& password) {
    studentName_ = name;
    studentPassword_ = password;
  }
  // The signed-in student (not the sitting's student name, which $STUDENT gives).
  const std::string& signedInName() const { return studentName_; }

  // What session.setrulesscript and session.setquestionshufflemode chose ("" when nothing).
  const std::string& rulesText() const { return rulesText_; }
  const std::string& questionShuffleMode() const { return questionShuffleMode_; }
  const std::string& optionShuffleMode() const { return optionShuffleMode_; }

  Prompts& prompts() override { return prompts_; }
  PromptValues& promptValues() override { return promptValues_; }
  Platform& platform() override { return platform_; }

  std::string dateText() override;
  std::string timeText() override;
  script::DateOrder dateOrder() override;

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
  void afterStatement(const std::string& statement) override;
  void setFormElement(const std::string& name, const std::string& value) override { windows_.setFormElement(name, value); }
  script::FetchedPage fetchPage(const std::string& address) override;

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
  ExamrunCommandWindows windows_;
  std::string studentName_, studentPassword_;
  std::string rulesText_, questionShuffleMode_, optionShuffleMode_;
  QtPropertyWindows propertyWindows_;
};

}  // namespace quiz::ui
