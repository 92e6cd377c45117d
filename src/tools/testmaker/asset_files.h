#pragma once
// The files of a test folder besides Test.dat, qzqd.dat and SCR_: pictures, sounds, text files of
// "\\file:" question texts, script include files.
#include <optional>
#include <string>
#include <vector>

#include "tools/testmaker/test_source.h"

namespace quiz::testmaker::assets {

// Why a name cannot be an asset of a test folder ("" when it can): it must be relative and stay
// inside the folder.
std::string nameProblem(const std::string& name);

// The native path of the existing file `name` inside folder (matched without regard to case).
std::optional<std::string> findBeside(const std::string& folder, const std::string& name);

// Files the test refers to, as native relative names: question exhibits, "\\file:" texts, the logo,
// tile and splash pictures, the feedback sounds and the script's #INCLUDE files.
std::vector<std::string> referencedFiles(const TestSource& source);

// The files of a test folder that are assets (sub-folders included), sorted: everything but the
// records, SCR_, result logs and the files a sitting leaves behind.
std::vector<std::string> listFolderAssets(const std::string& folder);

// The names that are the test's own records and work files (compared without regard to case).
bool isTestFile(const std::string& relativeName);

}  // namespace quiz::testmaker::assets
