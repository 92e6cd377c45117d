/*
 * Converts between a TestSource and a test folder on disk. writeTestFolder encodes the header and
 * every question before it touches the disk, so a value that does not fit stops it with the folder
 * unchanged; it then makes the folder, removes work files, writes Test.dat, qzqd.dat and the
 * script file, and copies the assets, collecting write failures and carrying on. readTestFolder
 * goes the other way, taking OrigQ.dat over qzqd.dat, and calls the script bound when it can be
 * unbound from the title. Files of the folder are found through fileIn.
 */
#include "tools/testmaker/test_folder.h"

#include <algorithm>
#include <filesystem>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "script/script_file.h"
#include "tools/testmaker/asset_files.h"

namespace quiz::testmaker {

namespace fs = std::filesystem;

std::string fileIn(const std::string& folder, const std::string& name) {
  return paths::resolveExisting((fs::path(folder) / name).string());
}

bool writeTestFolder(const TestSource& source, const std::string& sourceFolder, const std::string& outFolder,
                     std::vector<std::string>& errors) {
  std::string error;
  const auto header = encodeHeader(source.header, &error);
  if (!header) {
    errors.push_back("header: " + error);
    return false;
  }
  std::string bank;
  // The bank is the question records back to back at a fixed length, so question n starts at (n -
  // 1) * kLength.
  bank.reserve(source.questions.size() * layout::question::kLength);
  for (size_t i = 0; i < source.questions.size(); ++i) {
    const auto record = encodeQuestion(source.questions[i], &error);
    if (!record) {
      const std::string& id = source.questions[i].id;
      // The failing question is named by its id, or by its 1-based position when the id is empty.
      errors.push_back("question " + (id.empty() ? std::to_string(i + 1) : id) + ": " + error);
      return false;
    }
    bank += *record;
  }

  std::error_code ec;
  // The error code is not looked at; isDirectory below decides, and it also fails when the path is
  // an existing file.
  fs::create_directories(outFolder, ec);
  if (!paths::isDirectory(outFolder)) {
    errors.push_back(outFolder + ": the folder cannot be created");
    return false;
  }
  for (const char* stale : {"OrigQ.dat", "ToUse.dat", "Working.dat", "RS.tmp", "temp1", "temp2"}) {
    const std::string path = fileIn(outFolder, stale);
    // A work file that cannot be removed is recorded, and writing goes on.
    if (paths::exists(path) && !paths::removeFile(path)) errors.push_back(path + ": cannot be removed");
  }
  const auto write = [&](const std::string& name, const std::string& data) {
    const std::string path = fileIn(outFolder, name);
    // Each failed write is recorded and the remaining files are still tried, so one run reports
    // every failure.
    if (!paths::writeFileAtomic(path, data)) errors.push_back(path + ": cannot be written");
  };
  write("Test.dat", *header);
  write("qzqd.dat", bank);
  const std::string scriptName(script::kScriptFileName);
  if (source.binding == ScriptBinding::Absent) {
    const std::string path = fileIn(outFolder, scriptName);
    if (paths::exists(path) && !paths::removeFile(path)) errors.push_back(path + ": cannot be removed");
  } else {
    // With Tag the script is prefixed through bindToTest for the header's title; with AsWritten it
    // is written as stored.
    const std::string text = source.binding == ScriptBinding::Tag
                                 ? script::bindToTest(source.script, source.header.appearance.title)
                                 : source.script;
    write(scriptName, script::encodeScriptFile(text));
  }

  std::vector<std::string> names = source.assets;
  // Listed assets come first, then referenced ones not already listed, so each name is copied
  // once.
  for (const std::string& name : assets::referencedFiles(source))
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  for (const std::string& name : names) {
    const auto from = assets::findBeside(sourceFolder, name);
    if (!from) {
      // Listed assets were checked when the source was read; referenced ones are optional.
      continue;
    }
    // The copy keeps its path relative to the source folder: sourceFolder "t" and file
    // "t/img/a.png" give outFolder/img/a.png.
    const fs::path target = fs::path(outFolder) / fs::path(*from).lexically_relative(sourceFolder);
    // When source and output are the same folder the file is its own target and is not copied.
    if (fs::equivalent(*from, target, ec)) continue;
    fs::create_directories(target.parent_path(), ec);
    if (!paths::copyFileAtomic(*from, target.string())) errors.push_back(target.string() + ": cannot be written");
  }
  return errors.empty();
}

FolderRead readTestFolder(const std::string& folder) {
  FolderRead read;
  TestSource& s = read.source;
  if (!paths::isDirectory(folder)) {
    read.errors.push_back(folder + ": not a folder");
    return read;
  }
  const std::string headerPath = fileIn(folder, "Test.dat");
  if (!paths::exists(headerPath)) {
    read.errors.push_back("Test.dat: missing");
    return read;
  }
  // The header is the first record of Test.dat.
  const auto header = RecordFile(headerPath, layout::header::kLength).read(1);
  if (!header) {
    read.errors.push_back("Test.dat: cannot be read");
    return read;
  }
  s.header = decodeHeader(*header);

  std::string bankName = "qzqd.dat";
  if (paths::exists(fileIn(folder, "OrigQ.dat"))) {
    bankName = "OrigQ.dat";
    read.warnings.push_back("OrigQ.dat: left by an interrupted sitting; it is the bank and is read instead of qzqd.dat");
  }
  const RecordFile bank(fileIn(folder, bankName), layout::question::kLength);
  if (!paths::exists(bank.path())) {
    read.warnings.push_back(bankName + ": missing; the test has no questions");
  } else {
    // A count that cannot be had is an error and skips the loop, since count is empty.
    const auto count = bank.count();
    if (!count) read.errors.push_back(bankName + ": cannot be read");
    for (size_t n = 1; count && n <= *count; ++n) {
      const auto record = bank.read(n);
      if (!record) {
        read.errors.push_back(bankName + ":" + std::to_string(n) + ": cannot be read");
        // Reading stops at the first unreadable record; the questions before it are kept.
        break;
      }
      s.questions.push_back(decodeQuestion(*record));
    }
  }

  const std::string scriptPath = fileIn(folder, std::string(script::kScriptFileName));
  std::string bytes;
  if (!paths::exists(scriptPath)) {
    s.binding = ScriptBinding::Absent;
  } else if (!paths::readFile(scriptPath, bytes, script::kMaxScriptFileBytes)) {
    read.errors.push_back("SCR_: cannot be read");
  } else {
    std::vector<script::ScriptFileProblem> problems;
    const std::string text = script::decodeScriptFile(bytes, &problems);
    for (const auto& p : problems) read.warnings.push_back("SCR_: byte " + std::to_string(p.offset) + ": " + p.message);
    // When the script can be unbound from the title it is Tag, and unbindFromTest fills s.script;
    // otherwise the whole decoded text is kept as AsWritten.
    if (script::unbindFromTest(text, s.header.appearance.title, s.script)) {
      s.binding = ScriptBinding::Tag;
    } else {
      s.binding = ScriptBinding::AsWritten;
      s.script = text;
    }
  }
  s.assets = assets::listFolderAssets(folder);
  return read;
}

}  // namespace quiz::testmaker
