#pragma once
// The engine's own script checks, told in testmaker's terms: every problem of the test's script
// and of each question's script, with the line of the text as the author wrote it.
#include <string>
#include <string_view>
#include <vector>

#include "tools/testmaker/folder_check.h"

namespace quiz::testmaker {

// The runtime script as written (without its binding tag); includes are read from the folder.
// Problems name the file `file` and, where they can be placed, the line of `script`.
std::vector<Problem> runtimeScriptProblems(const std::string& folder, const std::string& file, std::string_view script);

// A question's own script field (deciphered), for the question record `record` of qzqd.dat.
std::vector<Problem> questionScriptProblems(size_t record, std::string_view field);

// The line (1-based) of the written script that holds each statement of the loaded table, 0 for a
// statement that no single written line holds (generated, continued or included ones). Statements
// are looked for in order, so a statement is placed after the one before it.
std::vector<size_t> statementLines(const std::vector<std::string>& statements, std::string_view script);

}  // namespace quiz::testmaker
