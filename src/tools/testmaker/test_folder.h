#pragma once
// A test source written out as a test folder, and a test folder read back into a source.
#include <string>
#include <vector>

#include "tools/testmaker/test_source.h"

namespace quiz::testmaker {

// Writes Test.dat, qzqd.dat and SCR_ into outFolder (created when missing) and copies the assets:
// those the source lists and those it refers to that exist in sourceFolder. Work files of an
// earlier sitting (OrigQ.dat would otherwise be taken for the bank) are removed. False, with the
// reasons in errors, when a file cannot be written or a value does not fit its field.
bool writeTestFolder(const TestSource& source, const std::string& sourceFolder, const std::string& outFolder,
                     std::vector<std::string>& errors);

struct FolderRead {
  TestSource source;
  std::vector<std::string> errors;    // the folder cannot be read as a test
  std::vector<std::string> warnings;  // read, but something deserves a look
  bool ok() const { return errors.empty(); }
};

// Reads the header, the bank (OrigQ.dat when an interrupted sitting left it, else qzqd.dat), SCR_
// and the list of assets. File names are matched without regard to case.
FolderRead readTestFolder(const std::string& folder);

// The native path of a file of the folder, matched without regard to case.
std::string fileIn(const std::string& folder, const std::string& name);

}  // namespace quiz::testmaker
