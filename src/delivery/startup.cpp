/*
 * Starts a sitting: runStartup fills a StartupState from the command line and options, in the
 * numbered steps marked in it. It answers /version, splits off a /source option, and takes the
 * test folder from the command line or else from the remembered test file or the locator. It then
 * derives the test folder and question file path from the test file. The remembered test is kept
 * as one enciphered record through RecordFile, and makeDisplaySlots draws a random order of 1..9.
 * Several steps can end the program through endProgram.
 */
#include "delivery/startup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/folder_access.h"
#include "common/paths.h"
#include "common/random.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"

namespace quiz {

std::string VersionInfo::boxText() const {
  // Gives the product name, "Version 1.2.3" style numbers, a blank line, then the legal notice,
  // separated by CR LF.
  return productName + "\r\nVersion " + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(revision) + "\r\n\r\n" + legalNotice;
}

VersionInfo programVersion(const std::string& productName) {
  VersionInfo v;
  v.productName = productName;
  v.major = QUIZ_VERSION_MAJOR;
  v.minor = QUIZ_VERSION_MINOR;
  v.revision = QUIZ_VERSION_PATCH;
  v.legalNotice = "Copyright (C) 2026 The examrun developers. Free to use for practice and teaching.";
  return v;
}

namespace {

// The 1-based place of "/source" (any case) standing as a word of its own: at the start or after a
// blank, and at the end or before a blank. Inside a path ("/home/sources/", "/data/source/t1/")
// it is part of a folder name.
size_t sourceOptionPlace(const std::string& commandLine) {
  constexpr std::string_view kOption = "/source";
  // inStr is 1-based and returns 0 when nothing is found, and each search resumes one place after
  // the previous match. In "/data/source/t1/ /source /x", the first match is rejected because it
  // follows 'a'.
  for (size_t p = vb::inStr(commandLine, kOption, 1, true); p != 0; p = vb::inStr(commandLine, kOption, p + 1, true)) {
    const size_t at = p - 1, after = at + kOption.size();
    const bool startsWord = at == 0 || commandLine[at - 1] == ' ';
    const bool endsWord = after == commandLine.size() || commandLine[after] == ' ';
    if (startsWord && endsWord) return p;
  }
  return 0;
}

}  // namespace

CommandLineParts splitSourceOption(const std::string& commandLine) {
  CommandLineParts parts;
  const size_t p = sourceOptionPlace(commandLine);
  if (p == 0) {
    parts.folder = commandLine;
    return parts;
  }
  // The source is what follows "/" minus "source" and one blank.
  parts.source = vb::trim(vb::mid(vb::mid(commandLine, static_cast<long long>(p) + 1), 8));
  parts.folder = vb::trim(vb::left(commandLine, static_cast<long long>(p) - 1));
  return parts;
}

namespace {

std::string rememberedFile(const std::string& dataFolder) {
  return paths::resolveExisting(paths::withTrailingSeparator(dataFolder) + kRememberedTestFile);
}

bool readable(const std::string& path) {
  // Only a regular file: opening a pipe would wait for a writer.
  if (path.empty() || !paths::isRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

// Doubled separators (as in a network path) become one; backslashes are separators too.
std::string collapseSeparators(std::string path) {
  for (char& c : path)
    if (c == '\\') c = paths::kSeparator;
  std::string out;
  out.reserve(path.size());
  for (char c : path)
    if (!(c == paths::kSeparator && !out.empty() && out.back() == paths::kSeparator)) out += c;
  return out;
}

}  // namespace

std::string readRememberedTest(const std::string& dataFolder) {
  const RecordFile file(rememberedFile(dataFolder), layout::remembered::kLength);
  const auto count = file.count();
  // A missing or empty remembered file gives kNoTest.
  if (!count || *count == 0) return kNoTest;
  const auto record = file.read(1);
  if (!record) return kNoTest;
  const std::string path = paths::resolveExisting(paths::toNative(cipher::decipher(*record)));
  // A remembered path that no longer names a readable regular file gives kNoTest.
  return readable(path) ? path : kNoTest;
}

bool writeRememberedTest(const std::string& dataFolder, const std::string& testFile) {
  std::string record;
  // Nothing is written when setField refuses the enciphered path.
  if (!setField(record, layout::remembered::kPath, cipher::encipher(paths::toData(testFile)))) return false;
  return RecordFile(rememberedFile(dataFolder), layout::remembered::kLength).write(1, record);
}

void requireWritableTestFolder(const std::string& testFolder, Prompts& prompts, Platform& platform) {
  // Only an existing folder that refuses new files stops the program; a missing folder passes
  // here.
  if (!paths::isDirectory(testFolder) || paths::canCreateFilesIn(testFolder)) return;
  prompts.information(fileErrorMessage(kTestFolderNotWritable, {testFolder, errno}, kTestFolderWrittenBySitting),
                      kFileErrorTitle);
  endProgram(platform, 1);
}

std::array<int, 10> makeDisplaySlots() {
  std::array<int, 10> slots{};
  std::array<bool, 10> taken{};
  Random& random = Random::instance();
  // Each i from 1 to 9 goes into a free slot drawn from 1..9, redrawing while the slot is taken.
  // Slots 1..9 end up holding 1..9 in random order, and slot 0 stays 0.
  for (int i = 1; i <= 9; ++i) {
    int a;
    do {
      random.advanceByTimeOfDay();
      a = random.oneTo(9);
    } while (taken[static_cast<size_t>(a)]);
    taken[static_cast<size_t>(a)] = true;
    slots[static_cast<size_t>(a)] = i;
  }
  return slots;
}

bool folderHoldsTest(const std::string& folder, std::string* testFile) {
  std::error_code ec;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  bool found = false;
  for (const std::string& name : names) {
    if (vb::lcase(name) == "test.dat") {
      found = true;
      if (testFile) *testFile = paths::withTrailingSeparator(folder) + name;
    }
  }
  if (!found && testFile) *testFile = kNoTest;
  return found;
}

StartupState runStartup(const std::string& commandLine, const StartupOptions& options, Prompts& prompts,
                        Platform& platform, TestLocator& locator, const VersionInfo& version) {
  StartupState state;
  // 1.
  state.declaredVariableLimit = 9;
  state.startFolder =
      paths::withTrailingSeparator(options.startFolder.empty() ? paths::currentDirectory() : options.startFolder);
  state.dataFolder = options.dataFolder.empty() ? state.startFolder : paths::withTrailingSeparator(options.dataFolder);
  std::string line = commandLine;

  // The flash variant skips /version and /source, so its whole command line names the folder.
  if (!options.flashVariant) {
    // 2.
    if (vb::lcase(vb::trim(line)) == "/version") {
      prompts.information(version.boxText(), "Version");
      endProgram(platform, 0);
    }
    // 3.
    const CommandLineParts parts = splitSourceOption(line);
    line = parts.folder;
    // An empty source stays "". Otherwise it gets single separators and a trailing one.
    state.sourceFolder = parts.source.empty() ? "" : paths::withTrailingSeparator(collapseSeparators(parts.source));
  }

  line = vb::trim(line);
  if (!line.empty()) {
    // 4. The folder should end with a separator; one that names an existing folder without it
    // gets one, rather than failing on a file name run into the folder name.
    std::string folder = line;
    if (folder.back() != '\\' && folder.back() != '/' && paths::isDirectory(folder)) folder += paths::kSeparator;
    state.testFile = folder + "test.dat";
  } else {
    // 5.
    state.testFile = readRememberedTest(state.dataFolder);
    // 6.
    if (state.testFile == kNoTest) {
      const auto chosen = locator.locate(state.startFolder);
      // A cancelled locator ends the program with code 0.
      if (!chosen) endProgram(platform, 0);
      state.testFile = *chosen;
    }
    // 7.
    if (state.testFile == kNoTest) endProgram(platform, 0);
    // 8.
    writeRememberedTest(state.dataFolder, state.testFile);
    // Placements are reset only when the test did not come from the command line, and not in the
    // flash variant.
    if (!options.flashVariant) state.placements.resetFirstNine();
  }

  // 9.
  state.testFile = paths::resolveExisting(collapseSeparators(state.testFile));
  // Drops the 8 characters of "test.dat": "/t1/test.dat" gives "/t1/". A shorter path leaves the
  // folder empty, which becomes "./".
  state.testFolder = state.testFile.size() >= 8 ? state.testFile.substr(0, state.testFile.size() - 8) : "";
  if (state.testFolder.empty()) state.testFolder = "./";
  state.questionFilePath = state.testFolder + "qzqd.dat";

  // 10.
  if (!options.flashVariant) state.displaySlots = makeDisplaySlots();
  return state;
}

}  // namespace quiz
