#pragma once
// The commands of testmaker: build, dump, check, package, new, import and export. The program's main passes its
// here; tests call it directly.
#include <iosfwd>
#include <string>
#include <vector>

namespace quiz::testmaker {

// args without the program name. Exit code: 0 done, 1 the input has problems, 2 wrong usage.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// testmaker build: reads the source, writes the folder, then reports what a check finds in it.
int buildCommand(const std::string& sourcePath, const std::string& outFolder, std::ostream& out, std::ostream& err);
// testmaker dump: the folder as YAML, to outYaml (with the script file and the assets beside it)
// or, when outYaml is empty, to out with the script inline.
int dumpCommand(const std::string& folder, const std::string& outYaml, std::ostream& out, std::ostream& err);
// testmaker check: one line per problem; exit code 1 when one of them would stop a sitting.
int checkCommand(const std::string& folder, std::ostream& out);

// Today's date as the new header's created and modified date (YYYY-MM-DD).
std::string today();

}  // namespace quiz::testmaker
