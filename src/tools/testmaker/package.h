#pragma once
// testmaker package: a whole launcher folder from a YAML list of tests: the tests built into
// folders 1, 2, ..., the test list and window texts, the branding files in dep/ and the window
// configuration file with the package's link lines.
#include <iosfwd>
#include <string>

namespace quiz::testmaker {

// Exit code: 0 done, 1 the package or one of its tests has problems (reported as
// FILE:LINE:COLUMN: message; nothing of the package files is written then).
int packageCommand(const std::string& packagePath, const std::string& outFolder, std::ostream& out, std::ostream& err);

}  // namespace quiz::testmaker
