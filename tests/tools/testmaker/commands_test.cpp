// The commands as the program runs them: build -> dump -> build keeps every member, assets travel
// with the test, exit codes and messages.
#include "tools/testmaker/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/fakes.h"
#include "testmaker_support.h"
#include "tools/testmaker/test_folder.h"

namespace quiz::testmaker {
namespace {

namespace fs = std::filesystem;
using quiz::testing::TempFolder;
using testing::readText;
using testing::writeText;
using testing::runTool;
using testing::ToolRun;

// build SOURCE -> A, dump A -> yaml2, build yaml2 -> B; A and B hold the same test.
void expectRoundTrip(const std::string& sourceYaml, const TempFolder& work) {
  // The first build turns the source into folder A, and the dump turns A back into a source file.
  const ToolRun first = runTool({"build", sourceYaml, work.file("a")});
  ASSERT_EQ(first.code, 0) << first.err;
  // The folder src2 is not created first: dump makes it and writes the assets beside again.yaml,
  // as the next test reads back.
  const ToolRun dump = runTool({"dump", work.file("a"), work.file("src2/again.yaml")});
  ASSERT_EQ(dump.code, 0) << dump.err;
  const ToolRun second = runTool({"build", work.file("src2/again.yaml"), work.file("b")});
  ASSERT_EQ(second.code, 0) << second.err;
  const FolderRead a = readTestFolder(work.file("a")), b = readTestFolder(work.file("b"));
  ASSERT_TRUE(a.ok() && b.ok());
  // The two built tests must agree member by member, list the same assets, and hold the same bytes
  // in each asset.
  EXPECT_EQ(sourceDifferences(a.source, b.source), std::vector<std::string>{});
  EXPECT_EQ(a.source.assets, b.source.assets);
  for (const std::string& asset : a.source.assets)
    EXPECT_EQ(readText(work.file("a/" + asset)), readText(work.file("b/" + asset))) << asset;
  // The second dump is the first one again, word for word.
  const ToolRun dumpA = runTool({"dump", work.file("a")}), dumpB = runTool({"dump", work.file("b")});
  EXPECT_EQ(dumpA.out, dumpB.out);
}

// Each example gets its own work folder, so one example's a, b and src2 never mix with another's.
TEST(CommandsTest, ExamplesRoundTripThroughDump) {
  for (const char* example : {"general/general.yaml", "showcase/showcase.yaml"}) {
    TempFolder work;
    expectRoundTrip(std::string(QUIZ_EXAMPLES_DIR) + "/" + example, work);
  }
}

TEST(CommandsTest, AssetsListedOrReferencedAreCopiedAndDumpedBesideTheSource) {
  TempFolder work;
  fs::create_directories(work.file("src/pics"));
  // Assets reach the build in several ways: from the assets list, from a question text naming
  // "\\file:q1.txt", from an exhibit, from the logo, from the script's include and from an inline
  // image in a question script. The C++ literal "\\\\\\\\file" is the YAML "\\\\file" in double
  // quotes, which reads as the value \\file:q1.txt. Likewise pics\\\\inline.png becomes
  // pics\inline.png, which is copied to pics/inline.png.
  writeText(work.file("src/test.yaml"),
            "title: Assets\n"
            "appearance:\n  logo_picture: png\n"
            "script: test.qs\n"
            "assets: [pics/extra.gif]\n"
            "questions:\n"
            "  - id: Q1\n    text: \"\\\\\\\\file:q1.txt\"\n    exhibit: map.bmp\n    options: [a, b]\n    correct: A\n"
            "  - id: Q2\n    text: T\n    options: [a, b]\n    correct: B\n"
            "    script: \"ondisplay\\r\\ninlineimage pics\\\\inline.png\\r\\nend ondisplay\\r\\n\"\n");
  writeText(work.file("src/test.qs"), "#include common.txt\nonstart\nmessage hi\nend onstart\n");
  // Every candidate file gets known content, so a copy can be traced to its source. Per the
  // expected list, Correct.wav and Logo.PNG are copied and unused.txt is not.
  for (const char* name : {"pics/extra.gif", "pics/inline.png", "q1.txt", "map.bmp", "Logo.PNG", "common.txt",
                           "Correct.wav", "unused.txt"})
    writeText(work.file(std::string("src/") + name), std::string("content of ") + name);
  const ToolRun build = runTool({"build", work.file("src/test.yaml"), work.file("out")});
  ASSERT_EQ(build.code, 0) << build.err;
  EXPECT_EQ(build.err, "");  // nothing for check to complain about
  std::vector<std::string> copied;
  for (const auto& e : fs::recursive_directory_iterator(work.file("out")))
    if (e.is_regular_file()) copied.push_back(fs::relative(e.path(), work.file("out")).generic_string());
  std::sort(copied.begin(), copied.end());
  // Besides the assets, a build writes Test.dat, qzqd.dat and SCR_. The script source test.qs
  // itself is not copied, but the file it includes is.
  EXPECT_EQ(copied, (std::vector<std::string>{"Correct.wav", "Logo.PNG", "SCR_", "Test.dat", "common.txt", "map.bmp",
                                              "pics/extra.gif", "pics/inline.png", "q1.txt", "qzqd.dat"}));
  expectRoundTrip(work.file("src/test.yaml"), work);
  EXPECT_EQ(readText(work.file("src2/pics/extra.gif")), "content of pics/extra.gif");
  // dump names the script after the new source file, again.qs beside again.yaml, and keeps the
  // include line as written.
  EXPECT_EQ(readText(work.file("src2/again.qs")), "#include common.txt\nonstart\nmessage hi\nend onstart\n");
}

TEST(CommandsTest, BuildRemovesWorkFilesOfAnEarlierSittingAndReportsCheckFindings) {
  TempFolder work;
  writeText(work.file("one.yaml"), "title: One\nquestions:\n  - id: Q1\n    text: T\n    options: [a]\n    correct: A\n");
  fs::create_directories(work.file("out"));
  // A file of one 9188-byte question record and an empty file, both named as work files of a
  // sitting. The build must delete both.
  writeText(work.file("out/OrigQ.dat"), std::string(9188, ' '));
  writeText(work.file("out/ToUse.dat"), "");
  const ToolRun build = runTool({"build", work.file("one.yaml"), work.file("out")});
  EXPECT_EQ(build.code, 0);
  // A test with one question is still written and the build exits 0. The check finding goes to the
  // error stream as an error, with its count.
  EXPECT_EQ(build.out, "wrote " + work.file("out") + "/ (1 questions)\n");
  EXPECT_EQ(build.err, work.file("out") + "/qzqd.dat: error: holds 1 question(s); a sitting needs at least 2\n"
                       "1 error(s), 0 warning(s)\n");
  EXPECT_FALSE(fs::exists(work.file("out/OrigQ.dat")));
  EXPECT_FALSE(fs::exists(work.file("out/ToUse.dat")));
}

TEST(CommandsTest, SeededBuildsAreIdentical) {
  TempFolder work;
  const std::string source = std::string(QUIZ_EXAMPLES_DIR) + "/general/general.yaml";
  // Two builds with the same --seed must give byte-identical Test.dat, qzqd.dat and SCR_.
  ASSERT_EQ(runTool({"build", "--seed", "7", source, work.file("a")}).code, 0);
  ASSERT_EQ(runTool({"build", "--seed", "7", source, work.file("b")}).code, 0);
  for (const char* name : {"Test.dat", "qzqd.dat", "SCR_"})
    EXPECT_EQ(readText(work.file(std::string("a/") + name)), readText(work.file(std::string("b/") + name))) << name;
}

TEST(CommandsTest, ExitCodesAndMessages) {
  TempFolder work;
  writeText(work.file("bad.yaml"), "titel: X\n");
  const ToolRun bad = runTool({"build", work.file("bad.yaml"), work.file("out")});
  EXPECT_EQ(bad.code, 1);
  // A source error gives its line and column and suggests the nearest known key. The output folder
  // is not created.
  EXPECT_EQ(bad.err, work.file("bad.yaml") + ":1:1: unknown key 'titel' at the top of the source (did you mean 'title'?)\n");
  EXPECT_FALSE(fs::exists(work.file("out")));

  EXPECT_EQ(runTool({"build", work.file("missing.yaml"), work.file("out")}).err,
            work.file("missing.yaml") + ": cannot be read\n");
  // Exit code 2 marks a usage error: no command, too few paths, a seed that is not a number, or an
  // unknown command. --help succeeds.
  EXPECT_EQ(runTool({}).code, 2);
  EXPECT_EQ(runTool({"build", "only-one"}).code, 2);
  EXPECT_EQ(runTool({"build", "--seed", "x", "a", "b"}).code, 2);
  EXPECT_EQ(runTool({"frobnicate"}).code, 2);
  EXPECT_EQ(runTool({"--help"}).code, 0);
  // A new test's name is a plain file name: no folders, no option look-alikes.
  for (const std::string name : {"../up", "a/b", "-x", "", ".."}) EXPECT_EQ(runTool({"new", name}).code, 2) << name;

  const ToolRun checkMissing = runTool({"check", work.file("nowhere")});
  EXPECT_EQ(checkMissing.code, 1);
  const ToolRun dumpMissing = runTool({"dump", work.file("nowhere")});
  EXPECT_EQ(dumpMissing.code, 1);
  EXPECT_EQ(dumpMissing.err, work.file("nowhere") + ": not a folder\n");
  // check prints its findings on standard output, prefixed with the folder path and "/", and ends
  // with the counts. dump reports on the error stream. Both exit 1.
  EXPECT_EQ(checkMissing.out, work.file("nowhere") + "/: error: not a folder\n1 error(s), 0 warning(s)\n");
}

TEST(CommandsTest, CheckPrintsProblemsWithTheFolderAndFailsOnErrors) {
  TempFolder work;
  ASSERT_EQ(runTool({"build", std::string(QUIZ_EXAMPLES_DIR) + "/general/general.yaml", work.file("t")}).code, 0);
  ToolRun ok = runTool({"check", work.file("t")});
  EXPECT_EQ(ok.code, 0);
  EXPECT_EQ(ok.out, work.file("t") + "/: no problems found\n");
  fs::remove(work.file("t/SCR_"));
  // A trailing slash on the argument still gives the single "t/" prefix, not "t//". The missing
  // script is an error, so check exits 1.
  ToolRun broken = runTool({"check", work.file("t/")});
  EXPECT_EQ(broken.code, 1);
  EXPECT_EQ(broken.out, work.file("t") + "/SCR_: error: missing; the engine ends the sitting with "
                        "\"There was a problem reading the runtime script.\"\n1 error(s), 0 warning(s)\n");
}

}  // namespace
}  // namespace quiz::testmaker
