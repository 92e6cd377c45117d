#pragma once
// A test as the authoring tool sees it: the header, the questions, the test's script and the files
// that go with it. The YAML source and the test folder are two forms of it.
#include <string>
#include <vector>

#include "common/test_records.h"

namespace quiz::testmaker {

// How the script is stored in SCR_.
enum class ScriptBinding {
  Tag,        // the integrity tag for the title, then the script (what a runnable test needs)
  AsWritten,  // the script exactly as given, no tag added (keeps folders made elsewhere as they are)
  Absent,     // no SCR_ file at all
};

struct TestSource {
  TestHeader header;
  std::vector<QuestionRecord> questions;
  std::string script;  // Windows-1252, line ends as stored (CR LF)
  ScriptBinding binding = ScriptBinding::Tag;
  std::vector<std::string> assets;  // files of the test folder besides the records and SCR_, relative
};

// Names of the members in which two sources differ ("title", "question 2 weight", "script", ...);
// empty when every member the programs read is equal. Reserved bytes and assets are not compared.
std::vector<std::string> sourceDifferences(const TestSource& a, const TestSource& b);

}  // namespace quiz::testmaker
