#pragma once
// The engine's own script checks, told in testmaker's terms: every problem of the test's script
// and of each question's script, with the line of the text as the author wrote it.
#include <string>
#include <string_view>
#include <vector>

#include "tools/testmaker/folder_check.h"

namespace quiz::testmaker {

// The runtime script as written (without its binding tag); includes are read from the folder.
// Problems name the file and line where the statement concerned was written: `file` and a line of
// `script`, or an included file and its line.
std::vector<Problem> runtimeScriptProblems(const std::string& folder, const std::string& file, std::string_view script);

// A question's own script field (deciphered), for the question record `record` of qzqd.dat.
std::vector<Problem> questionScriptProblems(size_t record, std::string_view field);

}  // namespace quiz::testmaker
