// The options every program reads before its own command line.
#include <gtest/gtest.h>

#include "common/program_options.h"
#include "support/param_names.h"

namespace quiz {
namespace {

// One case: the arguments given, then the help and version flags, the replay file, the joined
// command line and the error text that parseProgramOptions must produce for them.
struct OptionsCase {
  std::string name;
  std::vector<std::string> args;
  bool help, version;
  std::string replay, commandLine, error;
};

class ProgramOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

// Each case checks all five results, so a case that expects an error also requires help and
// version to be false and the replay file and command line to be empty.
TEST_P(ProgramOptionsTest, Reads) {
  const OptionsCase& c = GetParam();
  const ProgramOptions o = parseProgramOptions(c.args);
  EXPECT_EQ(o.help, c.help);
  EXPECT_EQ(o.version, c.version);
  EXPECT_EQ(o.replayFile, c.replay);
  EXPECT_EQ(o.commandLine, c.commandLine);
  EXPECT_EQ(o.error, c.error);
}

// With -h the folder after it is dropped, not kept as the command line. The words after --replay's
// value are joined with single spaces, so "my" and "folder/" give "my folder/". A missing or
// negative --seed value yields only the error text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramOptionsTest,
    ::testing::Values(
        OptionsCase{"Help", {"--help"}, true, false, "", "", ""},
        OptionsCase{"ShortHelp", {"-h", "folder/"}, true, false, "", "", ""},
        OptionsCase{"Version", {"--version"}, false, true, "", "", ""},
        // Only as the first argument: after a folder or an option they are the program's own.
        OptionsCase{"HelpAfterFolder", {"folder/", "--help"}, false, false, "", "folder/ --help", ""},
        OptionsCase{"VersionAsFolder", {"--replay", "a.txt", "--version"}, false, false, "a.txt", "--version", ""},
        OptionsCase{"OwnVersionWord", {"/version"}, false, false, "", "/version", ""},
        OptionsCase{"ReplayAndFolder", {"--replay", "a.txt", "my", "folder/"}, false, false, "a.txt", "my folder/", ""},
        OptionsCase{"MissingValue", {"--seed"}, false, false, "", "", "--seed needs a value"},
        OptionsCase{"BadSeed", {"--seed", "-1"}, false, false, "", "", "--seed needs a whole number, not \"-1\""}),
    testing::byName);

}  // namespace
}  // namespace quiz
