/*
 * Drives runStartup through a fixture that builds its options from two temporary folders and
 * passes fake prompts, platform and locator, then checks how the command line is read. The tests
 * cover the whole-argument /version switch, the test folder with its optional /source folder, and
 * case-insensitive lookup of the test file. They also cover the remembered test that an
 * interactive start writes, enciphered, into one 300-byte record of EXAMRUN.DAT. Further tests
 * check requireWritableTestFolder, which ends the program through ProgramEnded when an injected
 * fault makes the folder unwritable, and makeDisplaySlots and folderHoldsTest on their own.
 */
#include "delivery/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/io_faults.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/text_cipher.h"
#include "support/fakes.h"

namespace quiz {
namespace {

using testing::FakePlatform;
using testing::FakePrompts;
using testing::TempFolder;

// Stands in for the interactive test picker: it counts how often it is asked and keeps the folder
// it was opened in, then returns the preset answer. An empty optional acts as a cancelled choice.
class FakeLocator : public TestLocator {
 public:
  std::optional<std::string> answer;
  int calls = 0;
  std::string startFolder;
  std::optional<std::string> locate(const std::string& folder) override {
    ++calls;
    startFolder = folder;
    return answer;
  }
};

// Each test gets fresh start and tests folders, so the remembered file from one test never reaches
// another. The version values feed the box that the /version switch shows.
class StartupTest : public ::testing::Test {
 protected:
  TempFolder start;
  TempFolder tests;
  std::string dataFolder;  // "" = the start folder
  FakePrompts prompts;
  FakePlatform platform;
  FakeLocator locator;
  VersionInfo version{"examrun", 2, 3, 4, "Notice."};

  // All calls in one test share the same prompts, platform and locator, so shown messages and
  // locator calls add up across calls.
  StartupState run(const std::string& line, bool flash = false) {
    StartupOptions options;
    options.flashVariant = flash;
    options.startFolder = start.str();
    options.dataFolder = dataFolder;
    return runStartup(line, options, prompts, platform, locator, version);
  }
};

// Surrounding spaces and any letter case still count as the switch. The box joins the name,
// "Version a.b.c" and the notice with CRLF pairs, with a blank line before the notice, and startup
// then ends by throwing ProgramEnded.
TEST_F(StartupTest, VersionBoxOnlyForTheWholeArgument) {
  for (const char* line : {"/version", "  /VERSION  ", "/Version"}) {
    // Cleared on each pass so that the size check counts only this line's box.
    prompts.shown.clear();
    EXPECT_THROW(run(line), ProgramEnded) << line;
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "Version");
    EXPECT_EQ(prompts.shown[0].message, "examrun\r\nVersion 2.3.4\r\n\r\nNotice.");
  }
  // Merely starting with it makes it a folder.
  prompts.shown.clear();
  // With no file in /versionx/, the test file is that folder plus the default name test.dat.
  const StartupState s = run("/versionx/");
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(s.testFile, "/versionx/test.dat");
}

// /source is taken as the option only when it stands alone, in any case. Its folder gets a
// trailing slash and loses trailing spaces, and a bare /source leaves the source empty. Doubled
// separators collapse to one, and backslashes become slashes.
TEST_F(StartupTest, FolderAndSourceFolder) {
  struct Case {
    std::string line, testFolder, source;
  } cases[] = {
      {tests.str(), tests.str(), ""},
      {tests.str() + " /source /src/bank/", tests.str(), "/src/bank/"},
      {tests.str() + " /SoUrCe   /src/bank  ", tests.str(), "/src/bank/"},
      {tests.str() + " /source", tests.str(), ""},
      {"//net//share//t1//", "/net/share/t1/", ""},
      // "/source" inside a path is part of a folder name, not the option.
      {tests.str() + "sources/t1/", tests.str() + "sources/t1/", ""},
      {tests.str() + "Source/t1/ /source " + tests.str() + "source/", tests.str() + "Source/t1/", tests.str() + "source/"},
      {tests.str() + "sourcebank/ /SOURCE /src/bank/", tests.str() + "sourcebank/", "/src/bank/"},
      {"\\\\net\\share\\t1\\", "/net/share/t1/", ""},
  };
  // Each line must also give the question file as qzqd.dat inside the test folder.
  for (const auto& c : cases) {
    const StartupState s = run(c.line);
    EXPECT_EQ(s.testFolder, c.testFolder) << c.line;
    EXPECT_EQ(s.sourceFolder, c.source) << c.line;
    EXPECT_EQ(s.questionFilePath, c.testFolder + "qzqd.dat");
  }
  // Naming a folder on the command line never asks the locator and never writes the remembered
  // file.
  EXPECT_EQ(locator.calls, 0);
  EXPECT_FALSE(std::filesystem::exists(start.file("EXAMRUN.DAT"))) << "a named test is never remembered";
}

// An upper-case TEST.DAT is found and returned under its real name.
TEST_F(StartupTest, TestFileFoundWithoutRegardToCase) {
  std::ofstream(tests.file("TEST.DAT")) << "x";
  const StartupState s = run(tests.str());
  EXPECT_EQ(s.testFile, tests.file("TEST.DAT"));
  EXPECT_EQ(s.testFolder, tests.str());
}

TEST_F(StartupTest, ExistingFolderWithoutTrailingSeparatorStillWorks) {
  // The trailing separator is removed; startup reports the folder with it added back.
  std::string folder = tests.str();
  folder.pop_back();
  EXPECT_EQ(run(folder).testFolder, tests.str());
}

// An empty line asks the locator once. The chosen path, in paths::toData form, is enciphered and
// written as record 1 of a file exactly one 300-byte record long.
TEST_F(StartupTest, InteractiveStartRemembersTheChosenTest) {
  std::ofstream(tests.file("test.dat")) << "x";
  locator.answer = tests.file("test.dat");
  StartupState s = run("");
  EXPECT_EQ(locator.calls, 1);
  EXPECT_EQ(s.testFolder, tests.str());
  // The remembered file holds the enciphered path in a 300-byte record.
  const auto record = RecordFile(start.file("EXAMRUN.DAT"), 300).read(1);
  ASSERT_TRUE(record);
  EXPECT_EQ(std::filesystem::file_size(start.file("EXAMRUN.DAT")), 300u);
  EXPECT_EQ(cipher::decipher(*record), paths::toData(tests.file("test.dat")));
  // The next start finds it without asking.
  s = run("");
  EXPECT_EQ(locator.calls, 1);
  EXPECT_EQ(s.testFolder, tests.str());
  // Once the test is gone, the locator is asked again; cancelling ends the program.
  std::filesystem::remove(tests.file("test.dat"));
  locator.answer.reset();
  EXPECT_THROW(run(""), ProgramEnded);
  EXPECT_EQ(locator.calls, 2);
  // Ending because the locator was cancelled shows no message box.
  EXPECT_TRUE(prompts.shown.empty());
}

// The programs keep the remembered test in the user's data folder, never in the start folder
// (which may be the read-only folder of an installed program); the locator still opens there.
TEST_F(StartupTest, RememberedTestLivesInTheDataFolder) {
  // With a separate data folder, the remembered file must go there, while the locator is still
  // opened in the start folder.
  TempFolder data;
  dataFolder = data.str();
  std::ofstream(tests.file("test.dat")) << "x";
  locator.answer = tests.file("test.dat");
  run("");
  EXPECT_EQ(locator.startFolder, start.str());
  EXPECT_FALSE(std::filesystem::exists(start.file("EXAMRUN.DAT")));
  ASSERT_EQ(std::filesystem::file_size(data.file("EXAMRUN.DAT")), 300u);
  EXPECT_EQ(run("").testFolder, tests.str());
  EXPECT_EQ(locator.calls, 1) << "the next start finds it there";
}

// A sitting writes into its test folder: one that cannot be written is told at once, before
// anything is read or changed, and the program ends. A folder that is not there is left to the
// header's own message.
TEST_F(StartupTest, TestFolderThatCannotBeWrittenIsToldAndEndsTheProgram) {
  // A writable folder passes without showing anything.
  requireWritableTestFolder(tests.str(), prompts, platform);
  EXPECT_TRUE(prompts.shown.empty());
  {
    // Injects an EROFS failure into file opens, for this block only. The expected message carries
    // the folder in data form and the system text for EROFS.
    const io::ScopedFaults readOnly({io::bit(io::Op::Open), 1, true, EROFS});
    try {
      requireWritableTestFolder(tests.str(), prompts, platform);
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnded& ended) {
      // The program ends with exit code 1.
      EXPECT_EQ(ended.code, 1);
    }
  }
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "File Error");
  EXPECT_EQ(prompts.shown[0].message, "The test folder cannot be written:\r\n\r\n" + paths::toData(tests.str()) +
                                          " (Read-only file system)\r\n\r\nA sitting writes into its test folder "
                                          "(its working question file and its result log), so the test cannot be "
                                          "taken from there. Copy the test folder to a folder you can write and "
                                          "start the test from the copy.");
  prompts.shown.clear();
  // A folder that does not exist shows nothing here.
  requireWritableTestFolder(tests.file("missing/"), prompts, platform);
  EXPECT_TRUE(prompts.shown.empty());
}

// An empty file, seven 0xFF bytes and a whole record of zero bytes each fail to give a test, so
// the locator is asked once per content. Its kNoTest answer then ends the program.
TEST_F(StartupTest, GarbageRememberedFileLeadsToTheLocator) {
  for (const std::string& content : {std::string(), std::string(7, '\xFF'), std::string(300, '\0')}) {
    std::ofstream(start.file("EXAMRUN.DAT"), std::ios::binary) << content;
    locator.answer = std::string(kNoTest);
    const int before = locator.calls;
    EXPECT_THROW(run(""), ProgramEnded);
    EXPECT_EQ(locator.calls, before + 1);
  }
}

TEST_F(StartupTest, FlashVariantKeepsSourceTextInTheFolder) {
  // In the flash variant, /version/ with its trailing slash is still a folder, and display slot 1
  // comes out 0.
  const StartupState s = run("/version/", true);
  EXPECT_EQ(s.testFile, "/version/test.dat");
  EXPECT_EQ(s.displaySlots[1], 0);
}

TEST_F(StartupTest, DisplaySlotsArePermutations) {
  // Slot 0 is left out; slots 1 to 9 must hold each of 1 to 9 exactly once, on each of 50 calls.
  for (int run = 0; run < 50; ++run) {
    auto slots = makeDisplaySlots();
    std::vector<int> values(slots.begin() + 1, slots.end());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
}

TEST_F(StartupTest, LastMatchingEntryWins) {
  // Both TEST.DAT and test.dat match; the expected result is test.dat. An empty folder gives false
  // and sets found to kNoTest.
  std::ofstream(tests.file("TEST.DAT")) << "x";
  std::ofstream(tests.file("test.dat")) << "x";
  std::ofstream(tests.file("other.dat")) << "x";
  std::string found;
  EXPECT_TRUE(folderHoldsTest(tests.str(), &found));
  EXPECT_EQ(found, tests.file("test.dat"));
  TempFolder empty;
  EXPECT_FALSE(folderHoldsTest(empty.str(), &found));
  EXPECT_EQ(found, kNoTest);
}

}  // namespace
}  // namespace quiz
