#pragma once
// Test folders with a script: the script file written as the authoring tool writes it.
#include <fstream>
#include <string>

#include "script/script_file.h"
#include "support/folder_builder.h"

namespace quiz::testing {

// The test's script file (SCR_), bound to the test's title as the authoring tool binds it.
inline void writeScript(const std::string& path, const std::string& title, const std::string& script = "") {
  std::ofstream(path, std::ios::binary) << script::encodeScriptFile(script::bindToTest(script, title));
}

}  // namespace quiz::testing
