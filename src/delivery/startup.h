#pragma once
// The start routine of examrun (and its flash variant): which test folder the sitting uses, the
// remembered test, the derived paths and the display slot permutation.
#include <array>
#include <optional>
#include <string>

#include "common/host.h"
#include "common/placements.h"

namespace quiz {

inline constexpr const char* kNoTest = "/NONE/";
inline constexpr const char* kRememberedTestFile = "EXAMRUN.DAT";

struct VersionInfo {
  std::string productName;
  int major = 0, minor = 0, revision = 0;
  std::string legalNotice;
  // "Name\r\nVersion 1.2.3\r\n\r\nNotice"
  std::string boxText() const;
};

// This build's version information.
VersionInfo programVersion(const std::string& productName);

// The folder chooser shown when no test is named and none is remembered.
class TestLocator {
 public:
  virtual ~TestLocator() = default;
  // The test file chosen (a folder's test.dat, any case), or nullopt when the user cancelled.
  virtual std::optional<std::string> locate(const std::string& startFolder) = 0;
};

struct StartupState {
  std::string startFolder;        // ends with a separator
  std::string dataFolder;         // holds the remembered-test file; ends with a separator
  std::string testFile = kNoTest;
  std::string testFolder;         // ends with a separator
  std::string questionFilePath;
  std::string sourceFolder;       // "" when none
  std::array<int, 10> displaySlots{};  // [1..9]: a permutation of 1..9
  WindowPlacements placements;
  int declaredVariableLimit = 9;
};

struct StartupOptions {
  bool flashVariant = false;  // no /version, no /source, no slot permutation, no placement reset
  std::string startFolder;    // "" = the current directory
  // The folder of the remembered-test file: the user's data folder, so that nothing is written
  // beside an installed program. "" = the start folder.
  std::string dataFolder;
};

// Runs the start routine on the argument text (without the program name). Shows the version box
// and ends for "/version"; ends when the Test Locator is cancelled or finds nothing.
StartupState runStartup(const std::string& commandLine, const StartupOptions& options, Prompts& prompts,
                        Platform& platform, TestLocator& locator, const VersionInfo& version);

// Splits "FOLDER /source SOURCE" (any case); the source is "" when absent or empty.
struct CommandLineParts {
  std::string folder;
  std::string source;
};
CommandLineParts splitSourceOption(const std::string& commandLine);

// The remembered test kept in a folder, or "/NONE/" when there is none that can be opened.
std::string readRememberedTest(const std::string& dataFolder);
bool writeRememberedTest(const std::string& dataFolder, const std::string& testFile);

// A sitting writes into its test folder. When the folder exists but no file can be made in it (a
// read-only folder or file system), a "File Error" says so and the program ends, before anything
// is read or changed. A folder that is not there is left to the header's own message.
inline constexpr const char* kTestFolderNotWritable = "The test folder cannot be written:";
inline constexpr const char* kTestFolderWrittenBySitting =
    "A sitting writes into its test folder (its working question file and its result log), so the test "
    "cannot be taken from there. Copy the test folder to a folder you can write and start the test from "
    "the copy.";
void requireWritableTestFolder(const std::string& testFolder, Prompts& prompts, Platform& platform);

// A random permutation of 1..9 in slots [1..9].
std::array<int, 10> makeDisplaySlots();

// True when the folder holds a file named test.dat in any case; the path of the last such entry
// in name order is stored in testFile.
bool folderHoldsTest(const std::string& folder, std::string* testFile);

}  // namespace quiz
