#pragma once
// The replay mode's runner: the actions still to do, the transcript, and how a replay that cannot
// go on ends (a clear message, the test folder put back, a non-zero code). A program that replays
// makes one at start and hands it to its windows as their ModalRunner.
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/replay_actions.h"
#include "common/transcript.h"
#include "common/ui/modal_runner.h"

namespace quiz::ui {

class ReplayDriver : public ModalRunner, public ActionSource {
 public:
  // Starts the replay mode from an action file; false with a message when it cannot be read.
  bool start(const std::string& actionFile, const std::string& transcriptFile, std::string* error);

  replay::ActionQueue& actions() { return actions_; }
  replay::Transcript& transcript() { return transcript_; }

  // ActionSource: the next action, which must be one of these verbs; otherwise the replay fails
  // with a message naming what was waiting for an answer.
  replay::Action expect(std::initializer_list<std::string_view> verbs, const std::string& waiting) override;
  std::optional<replay::Action> takeIf(std::initializer_list<std::string_view> verbs) override {
    return actions_.takeIf(verbs);
  }
  // Ends the program: message on standard error, the abort hook (puts the test folder back),
  // exit code 2.
  [[noreturn]] void fail(const std::string& message) override;

  // ModalRunner: windows open offscreen and the actions work them.
  void run(QDialog& window, const std::string& name, const Answer& answer) override;
  void show(QDialog& window, const std::string& name) override;
  void work(const std::function<void()>&, const Answer& answer) override { answer(*this); }
  void record(std::string_view event, std::initializer_list<std::string_view> fields) override {
    transcript_.write(event, fields);
  }
  bool realTime() const override { return false; }

  // Run before the program ends on a failed replay (the sitting's restore of the bank).
  void setAbortHook(std::function<void()> hook) { abortHook_ = std::move(hook); }
  // Ends the program with a code; set by the program's platform.
  void setEnd(std::function<void(int)> end) { end_ = std::move(end); }

 private:
  replay::ActionQueue actions_;
  replay::Transcript transcript_;
  std::unique_ptr<std::ofstream> transcriptFile_;
  std::function<void()> abortHook_;
  std::function<void(int)> end_;
};

}  // namespace quiz::ui
