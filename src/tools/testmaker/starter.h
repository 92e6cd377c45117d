#pragma once
// testmaker new: a small, commented starter test source that builds and can be sat as it is, so
// an author starts from something that works and changes it step by step.
#include <iosfwd>
#include <string>

namespace quiz::testmaker {

// The source NAME.yaml (titled TITLE) and its script NAME.qs.
std::string starterSource(const std::string& title, const std::string& scriptFile);
std::string starterScript();

// Writes NAME.yaml and NAME.qs into FOLDER (never over an existing file). Exit code as run's.
int newCommand(const std::string& name, const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace quiz::testmaker
