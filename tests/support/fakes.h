#pragma once
// Fake hosts shared by the tests, the fuzz targets and the benchmarks: by default they record
// every prompt and call and end the program by throwing; each can be told what to answer and how
// to end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/host.h"

namespace quiz::testing {

// Prompts for tests, fuzz targets and benchmarks. A question takes the next answer of its queue,
// then the default answer (an input's default, nullopt, counts as a dialog closed without one);
// every prompt is kept in `shown` (unless `record` is off) with the answer it got, and handed to
// onShown, if set (for a transcript or the console).
class FakePrompts : public Prompts {
 public:
  struct Shown {
    std::string kind, message, title;
    // "yes"/"no" for a question, the text given for an input (nullopt: closed), none for a message
    std::optional<std::string> answer;
  };

  std::deque<bool> yesNoAnswers;
  std::deque<std::string> inputAnswers;
  bool defaultYesNo = false;
  std::optional<std::string> defaultInput;
  // A caller that asks again without end fails the test instead of hanging it (nullopt: no limit).
  std::optional<size_t> inputLimit = 1000;
  struct AskedWithoutEnd {};
  bool record = true;  // off for fuzz targets and benchmarks, which keep nothing
  std::vector<Shown> shown;
  // Called on every information box; lets a test change the world (e.g. free a busy file).
  std::function<void(const std::string&)> onInformation;
  // Called on every prompt once it is answered.
  std::function<void(const Shown&)> onShown;

  void information(const std::string& message, const std::string& title) override {
    show({"message", message, title, std::nullopt});
    if (onInformation) onInformation(message);
  }
  bool yesNo(const std::string& message, const std::string& title) override {
    bool a = defaultYesNo;
    if (!yesNoAnswers.empty()) {
      a = yesNoAnswers.front();
      yesNoAnswers.pop_front();
    }
    show({"yesno", message, title, a ? "yes" : "no"});
    return a;
  }
  std::optional<std::string> inputDialog(const std::string& kind, const std::string& message, const std::string& title,
                                         const std::string&) override {
    if (inputLimit && (*inputLimit)-- == 0) throw AskedWithoutEnd{};
    std::optional<std::string> a = defaultInput;
    if (!inputAnswers.empty()) {
      a = std::move(inputAnswers.front());
      inputAnswers.pop_front();
    }
    show({"input:" + kind, message, title, a});
    return a;
  }

 private:
  void show(Shown s) {
    if (onShown) onShown(s);
    if (record) shown.push_back(std::move(s));
  }
};

// A platform for tests, fuzz targets and benchmarks: starting and opening succeed (or, with
// startSucceeds off, fail), calls are kept (unless `record` is off), and the end of the program
// is told by `ending`.
class FakePlatform : public Platform {
 public:
  enum class Ending {
    Throw,  // throws ProgramEnded (tests; fuzz targets where a script may end the program)
    Abort,  // a fault: nothing may end the program (a fuzz target reports it as a crash)
    Exit,   // ends the process with a failing code (benchmarks, which expect no end)
  };
  Ending ending = Ending::Throw;
  bool startSucceeds = true;
  bool record = true;
  std::vector<std::string> sounds, started, opened;
  int yields = 0;

  void playSound(const std::string& path) override {
    if (record) sounds.push_back(path);
  }
  bool startProgram(const std::string& commandLine, bool) override {
    if (record) started.push_back(commandLine);
    return startSucceeds;
  }
  bool openDocument(const std::string& what) override {
    if (record) opened.push_back(what);
    return startSucceeds;
  }
  void yield() override { ++yields; }
  ScreenSize screenSize() override { return {}; }
  [[noreturn]] void endProgram(int code) override {
    if (ending == Ending::Throw) throw ProgramEnded{code};
    if (ending == Ending::Exit) std::exit(code == 0 ? 1 : code);
    std::abort();
  }
};

// Prompts that keep nothing, ask without limit and answer every question `yes` (or no) and every
// input `input` (nullopt: the dialog closed without an answer).
inline FakePrompts quietPrompts(bool yes, std::optional<std::string> input) {
  FakePrompts prompts;
  prompts.defaultYesNo = yes;
  prompts.defaultInput = std::move(input);
  prompts.inputLimit = std::nullopt;
  prompts.record = false;
  return prompts;
}

// A platform that keeps nothing, with the given way to end and outcome of starting things.
inline FakePlatform quietPlatform(FakePlatform::Ending ending, bool startSucceeds) {
  FakePlatform platform;
  platform.ending = ending;
  platform.startSucceeds = startSucceeds;
  platform.record = false;
  return platform;
}

// The prompts and platform of a benchmark program: messages go to standard error, questions are
// answered "no" and inputs closed, nothing is started or opened, and an end of the program inside
// a run (which no benchmark expects) ends it with a failing exit code.
inline FakePrompts consolePrompts() {
  FakePrompts prompts = quietPrompts(false, std::nullopt);
  prompts.onShown = [](const FakePrompts::Shown& s) {
    if (s.kind == "message") std::fprintf(stderr, "%s: %s\n", s.title.empty() ? "message" : s.title.c_str(), s.message.c_str());
  };
  return prompts;
}
inline FakePlatform consolePlatform() { return quietPlatform(FakePlatform::Ending::Exit, false); }

// A fresh empty folder under the system's temporary folder, removed at the end of the test.
// Window blocks that write down what runs; the resize blocks say "defaultresponse off" while
// `suppressLayout` is set (installed with setWindowBlocks(&blocks, blocks.suppressed())).
class RecordingWindowBlocks : public WindowBlocks {
 public:
  bool suppressLayout = false;
  std::vector<std::string> runs;  // "key event"
  void run(const std::string& key, const std::string& event) override { runs.push_back(key + " " + event); }
  std::function<bool()> suppressed() {
    return [this] { return suppressLayout; };
  }
};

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
