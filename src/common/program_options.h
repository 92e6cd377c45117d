#pragma once
// The options every program takes before its usual command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quiz {

struct ProgramOptions {
  std::string replayFile;      // --replay FILE: run from a file of actions, no display
  std::string transcriptFile;  // --transcript FILE: the replay transcript ("" = standard output)
  std::optional<uint64_t> seed;  // --seed N: one seeded generator for the whole run
  std::string printTo;         // --print-to DIR: print jobs become PDF files in DIR
  std::string commandLine;     // the program's own arguments joined by blanks
  std::string error;           // why the options could not be read ("" when fine)
  bool help = false;           // --help or -h as the first argument: print the usage and end
  bool version = false;        // --version as the first argument: print the version and end

  bool replay() const { return !replayFile.empty(); }
};

// Reads the options from the arguments after the program name. Options are recognised only
// before the first other argument, so a test folder named "--seed" still works after them;
// --help, -h and --version only as the first argument.
ProgramOptions parseProgramOptions(const std::vector<std::string>& args);

}  // namespace quiz
