#pragma once
// A test as YAML source text (the form `testmaker dump` writes and `testmaker build` reads).
#include <string>

#include "tools/testmaker/test_source.h"

namespace quiz::testmaker {

struct WrittenSource {
  std::string yaml;        // UTF-8
  std::string scriptFile;  // UTF-8 content of the script file, when the script goes to a file
};

// Members equal to what a source leaves out are not written (the dates, the title, the question
// ids, kinds and texts always are). With a script file name the script goes to that file (named
// in `script:`); without one it is written inline as `script_text:`.
WrittenSource writeSource(const TestSource& source, const std::string& scriptFileName);

}  // namespace quiz::testmaker
