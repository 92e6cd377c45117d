#pragma once
// The prompts and platform of a benchmark program: messages go to standard error, questions are
// answered "no" or empty, nothing is played or started, and an end of the program inside a run
// (which no benchmark expects) ends it with a failing exit code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/host.h"

namespace quiz::bench {

class ConsolePrompts : public Prompts {
 public:
  void information(const std::string& message, const std::string& title) override {
    std::fprintf(stderr, "%s: %s\n", title.empty() ? "message" : title.c_str(), message.c_str());
  }
  bool yesNo(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> inputDialog(const std::string&, const std::string&, const std::string&,
                                         const std::string&) override {
    return {};
  }
};

class ConsolePlatform : public Platform {
 public:
  void playSound(const std::string&) override {}
  bool startProgram(const std::string&, bool) override { return false; }
  bool openDocument(const std::string&) override { return false; }
  void yield() override {}
  ScreenSize screenSize() override { return {}; }
  [[noreturn]] void endProgram(int code) override { std::exit(code == 0 ? 1 : code); }
};

}  // namespace quiz::bench
