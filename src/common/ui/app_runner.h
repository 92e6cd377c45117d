#pragma once
// What every program does before its own work: the common options (--replay, --transcript, --seed,
// --print-to), the offscreen platform for replays, the application object, the shared prompts
// and platform.
#include <functional>
#include <memory>
#include <string>

#include "common/program_options.h"
#include "common/ui/qt_platform.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/replay_driver.h"

namespace quiz::ui {

struct AppContext {
  ProgramOptions options;
  QtPrompts prompts;
  QtPlatform platform;
  // With --replay: the driver that works the windows by actions (null in a live run).
  std::unique_ptr<ReplayDriver> replay;
  // How the windows run: the replay driver or the live runner.
  ModalRunner* runner = &liveRunner();
};

// Runs a program: body does the program's work (it may leave windows open: the event loop runs
// after it). arguments describes the program's own arguments for its usage text. Returns the
// exit code.
int runProgram(int argc, char** argv, const std::string& programName, const std::string& arguments,
               const std::function<void(AppContext&)>& body);

}  // namespace quiz::ui
