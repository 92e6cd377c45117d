#pragma once
// The commands of studentadm. The program's main passes its arguments here; tests call it
// directly.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace quiz::studentadm {

struct Terminal {
  // Whether out is a terminal: watch then redraws the screen in place.
  bool interactive = false;
  // How watch waits between two looks at the file.
  std::function<void(std::chrono::milliseconds)> sleep;
  // The time of day shown above the table ("14:05:09").
  std::function<std::string()> clock;
};

// args without the program name. Exit code: 0 done, 1 the file or a student had a problem, 2
// wrong usage.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Terminal& terminal);

}  // namespace quiz::studentadm
