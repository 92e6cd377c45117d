#pragma once
// The launcher worked by a replay's actions: select, click, check, option, the category moves,
// count and child-actions, each done as the student's click would do it. The transcript gets the
// launcher's own lines (window, launch, ended, open) besides the prompts' lines.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/replay_actions.h"

namespace quiz::ui {

class Frm2;
class QtProgramStarter;
class ReplayDriver;

class LauncherReplay {
 public:
  LauncherReplay(ReplayDriver& driver, Frm2& window, QtProgramStarter& starter, std::string actionFolder)
      : driver_(driver), window_(window), starter_(starter), actionFolder_(std::move(actionFolder)) {}

  // A transcript line.
  void record(std::string_view event, std::initializer_list<std::string_view> fields);
  // A transcript line with any number of fields (a launched program's own lines).
  void recordFields(std::string_view event, const std::vector<std::string>& fields);
  [[noreturn]] void fail(const std::string& message);

  // Works the window by the actions until the launcher closes; when they run out first the
  // replay fails.
  void run();

 private:
  void act(const replay::Action& action);

  ReplayDriver& driver_;
  Frm2& window_;
  QtProgramStarter& starter_;
  std::string actionFolder_;  // relative child-actions files are found here
};

}  // namespace quiz::ui
