/*
 * Parses the arguments after the program name into a ProgramOptions. A leading --help, -h or
 * --version returns at once, the value options are then read in pairs, and everything from the
 * first other argument on is joined into the command line.
 */
#include "common/program_options.h"

#include <cerrno>
#include <cstdlib>

namespace quiz {

ProgramOptions parseProgramOptions(const std::vector<std::string>& args) {
  ProgramOptions o;
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    o.help = true;
    return o;
  }
  if (!args.empty() && args[0] == "--version") {
    o.version = true;
    return o;
  }
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Any other argument ends option reading, so a "--seed" after it stays in the command line.
    const bool takesValue = a == "--replay" || a == "--transcript" || a == "--seed" || a == "--print-to";
    if (!takesValue) break;
    if (i + 1 >= args.size()) {
      o.error = a + " needs a value";
      return o;
    }
    const std::string& value = args[++i];
    if (a == "--replay") o.replayFile = value;
    else if (a == "--transcript") o.transcriptFile = value;
    else if (a == "--print-to") o.printTo = value;
    else {
      char* end = nullptr;
      errno = 0;
      const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
      // strtoull takes "-5" and wraps it without an error, so the leading minus is refused by
      // hand.
      if (value.empty() || *end != '\0' || errno != 0 || value[0] == '-') {
        o.error = "--seed needs a whole number, not \"" + value + "\"";
        return o;
      }
      o.seed = n;
    }
  }
  for (; i < args.size(); ++i) {
    if (!o.commandLine.empty()) o.commandLine += ' ';
    o.commandLine += args[i];
  }
  return o;
}

}  // namespace quiz
