/*
 * Runs the replay mode. start loads every action and opens the transcript, expect and takeIf hand
 * actions to the windows, run and show open windows for them, and fail ends the process. The queue
 * and the transcript's stream that the other methods use are both set in start.
 */
#include "common/ui/replay_driver.h"

#include <QDialog>
#include <cstdlib>
#include <iostream>

#include "common/cp1252.h"
#include "common/paths.h"

namespace quiz::ui {

bool ReplayDriver::start(const std::string& actionFile, const std::string& transcriptFile, std::string* error) {
  std::string text;
  if (!paths::readFile(actionFile, text, paths::kMaxTextFileBytes)) {
    if (error) *error = "cannot read the action file " + actionFile;
    return false;
  }
  actions_ = replay::ActionQueue(replay::parseActions(text));
  if (!transcriptFile.empty()) {
    // The file is truncated and written in binary, so transcript bytes reach it unchanged.
    transcriptFile_ = std::make_unique<std::ofstream>(transcriptFile, std::ios::binary | std::ios::trunc);
    if (!*transcriptFile_) {
      if (error) *error = "cannot write the transcript " + transcriptFile;
      return false;
    }
    transcript_.setStream(transcriptFile_.get());
  } else {
    transcript_.setStream(&std::cout);
  }
  return true;
}

replay::Action ReplayDriver::expect(std::initializer_list<std::string_view> verbs, const std::string& waiting) {
  std::string wanted;
  for (std::string_view v : verbs) wanted += (wanted.empty() ? "" : " or ") + std::string(v);
  // An empty queue is reported apart from a wrong verb, so the message says which happened.
  if (actions_.empty()) ReplayDriver::fail("the actions ran out while " + waiting + " waited for " + wanted);
  if (auto a = actions_.takeIf(verbs)) return *a;
  ReplayDriver::fail(waiting + " waited for " + wanted + ", but the next action is " +
                     replay::describe(*actions_.peek()));
}

void ReplayDriver::fail(const std::string& message) {
  std::cerr << "replay: " << cp1252::toUtf8(message) << std::endl;
  if (abortHook_) {
    // The hook is moved out before it runs, so a fail raised inside it does not run it again.
    auto hook = std::move(abortHook_);
    abortHook_ = nullptr;
    hook();
  }
  if (end_) end_(2);
  std::cerr.flush();
  // This is reached when no end function is set, or when end_ returns.
  std::_Exit(2);
}

void ReplayDriver::run(QDialog& window, const std::string& name, const Answer& answer) {
  if (!name.empty()) record("window", {name});
  window.show();
  answer(*this);
}

void ReplayDriver::show(QDialog& window, const std::string& name) {
  record("window", {name});
  window.show();
  // show only records the window and opens and closes it; no action is taken.
  window.close();
}

}  // namespace quiz::ui
