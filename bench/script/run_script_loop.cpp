// Runs a QuizScript for loop (numeric assignment, string assignment with a built-in name, an if)
// and prints the best time per pass in nanoseconds over a few runs.
//   script_bench_loop [PASSES] [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/console_script_host.h"
#include "script/script_engine.h"

int main(int argc, char** argv) {
  const long passes = argc > 1 ? std::atol(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string script = "onstart\r\n"
                             "%V2% = 0\r\n"
                             "%V3% = 0\r\n"
                             "for %V1% = 1 to " + std::to_string(passes) + "\r\n"
                             "%V2% = %V2% + 3\r\n"
                             "%S1% = item %V1% of $TEST.NAME\r\n"
                             "if %V2% > 50\r\n"
                             "%V3% = %V3% + 1\r\n"
                             "end if\r\n"
                             "next %V1%\r\n"
                             "end onstart\r\n";
  quiz::bench::ConsoleScriptHost host;
  host.title = "Demo Test";
  quiz::script::ScriptEngine engine(host);
  if (!engine.loadScriptText(script).empty()) return 1;
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    engine.runBlock("onstart");
    const auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count());
  }
  // The loop must have done its work.
  const double expectedV3 = static_cast<double>(passes > 16 ? passes - 16 : 0);
  if (engine.variables().number(3) != expectedV3 ||
      engine.variables().text(1) != "item " + std::to_string(passes) + " of Demo Test") {
    std::fprintf(stderr, "wrong result: %%V3%% = %g, %%S1%% = %s\n", engine.variables().number(3),
                 engine.variables().text(1).c_str());
    return 1;
  }
  std::printf("%.1f\n", best / static_cast<double>(passes));
  return 0;
}
