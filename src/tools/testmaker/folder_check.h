#pragma once
// What would stop a sitting of a test folder, or deserves the author's look, found ahead.
#include <string>
#include <vector>

namespace quiz::testmaker {

struct Problem {
  enum class Severity { Error, Warning };
  std::string file;  // name inside the test folder: "Test.dat", "qzqd.dat", "SCR_", ...
  size_t line = 0;   // record number of qzqd.dat, line of the decoded script; 0 when none applies
  Severity severity = Severity::Error;
  std::string message;

  // "FILE:LINE: error: message" or "FILE: warning: message", FILE prefixed by folderPrefix.
  std::string format(const std::string& folderPrefix = "") const;
};

std::vector<Problem> checkTestFolder(const std::string& folder);

bool hasErrors(const std::vector<Problem>& problems);

}  // namespace quiz::testmaker
