#pragma once
// Fake hosts for core tests: they record every prompt and end the program by throwing.
#include <unistd.h>

#include <deque>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "common/host.h"

namespace quiz::testing {

class FakePrompts : public Prompts {
 public:
  struct Shown {
    std::string kind, message, title;
  };
  std::vector<Shown> shown;
  std::deque<bool> yesNoAnswers;
  std::deque<std::string> inputAnswers;
  // Called on every information box; lets a test change the world (e.g. free a busy file).
  std::function<void(const std::string&)> onInformation;

  void information(const std::string& message, const std::string& title) override {
    shown.push_back({"message", message, title});
    if (onInformation) onInformation(message);
  }
  bool yesNo(const std::string& message, const std::string& title) override {
    shown.push_back({"yesno", message, title});
    if (yesNoAnswers.empty()) return false;
    const bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
  }
  // A caller that asks again without end fails the test instead of hanging it.
  size_t inputLimit = 1000;
  struct AskedWithoutEnd {};

  // With no answer left the dialog counts as closed without one.
  std::optional<std::string> inputDialog(const std::string& kind, const std::string& message, const std::string& title,
                                         const std::string&) override {
    if (inputLimit-- == 0) throw AskedWithoutEnd{};
    shown.push_back({"input:" + kind, message, title});
    if (inputAnswers.empty()) return std::nullopt;
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
  }
};

class FakePlatform : public Platform {
 public:
  std::vector<std::string> sounds, started, opened;
  int yields = 0;
  void playSound(const std::string& path) override { sounds.push_back(path); }
  bool startProgram(const std::string& commandLine, bool) override {
    started.push_back(commandLine);
    return true;
  }
  bool openDocument(const std::string& what) override {
    opened.push_back(what);
    return true;
  }
  void yield() override { ++yields; }
  ScreenSize screenSize() override { return {}; }
  [[noreturn]] void endProgram(int code) override { throw ProgramEnded{code}; }
};

// A fresh empty folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("quiztest-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // The folder with a trailing separator.
  std::string str() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace quiz::testing
