#pragma once
// Starts the programs a launch needs and waits for them: program and arguments through QProcess
// (never a shell), in the command's working folder, the launcher's window repainting but taking no
// input meanwhile. In a replayed launcher session the program replays too: it gets the action
// file named by the last "child-actions" action and writes its transcript, whose lines then stand
// between the "launch" and "ended" lines of the launcher's own.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "launcher/launcher_model.h"

namespace quiz::ui {

class LauncherReplay;

class QtProgramStarter : public launcher::ProgramStarter {
 public:
  void setWindow(QWidget* window) { window_ = window; }
  // Replay: the runner's transcript and failure, the child's actions, the seed to pass on.
  void setReplay(LauncherReplay* replay, std::optional<uint64_t> seed) {
    replay_ = replay;
    seed_ = seed;
  }
  void setChildActions(const std::string& file) { childActions_ = file; }

  launcher::ProgramRun runAndWait(const launcher::LaunchCommand& command) override;

 private:
  QPointer<QWidget> window_;
  LauncherReplay* replay_ = nullptr;
  std::optional<uint64_t> seed_;
  std::string childActions_;
};

}  // namespace quiz::ui
