/*
 * Carries out testmaker's command line: run picks a handler by the first word and the exact
 * argument count. build reads a YAML source, writes a test folder and checks it. dump turns a
 * folder back into YAML and its script, copies the assets beside them and reads the result back to
 * prove the test did not change. check only reports problems. Exit codes are 0, 1 and 2, as in the
 * usage text.
 */
#include "tools/testmaker/commands.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "common/paths.h"
#include "common/random.h"
#include "tools/testmaker/folder_check.h"
#include "tools/testmaker/formats/exchange.h"
#include "tools/testmaker/package.h"
#include "tools/testmaker/starter.h"
#include "tools/testmaker/source_reader.h"
#include "tools/testmaker/source_writer.h"
#include "tools/testmaker/test_folder.h"

namespace quiz::testmaker {

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: testmaker build [--seed N] SOURCE.yaml OUT_FOLDER\n"
    "       testmaker dump FOLDER [OUT.yaml]\n"
    "       testmaker check FOLDER\n"
    "       testmaker package PACKAGE.yaml OUT_FOLDER\n"
    "       testmaker new NAME       (writes a starter test NAME.yaml and its script NAME.qs here)\n"
    "       testmaker import FORMAT FILE OUT.yaml     (FORMAT: gift, aiken, moodle-xml, csv)\n"
    "       testmaker export FORMAT FOLDER FILE       (FORMAT: gift, moodle-xml)\n";

std::string withSlash(const std::string& folder) {
  // Example: "out" becomes "out/"; an empty folder stays empty, so prefixes never start with a
  // bare slash.
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

void report(const std::vector<Problem>& problems, const std::string& prefix, std::ostream& out) {
  size_t errors = 0;
  for (const Problem& p : problems) {
    out << p.format(prefix) << "\n";
    if (p.severity == Problem::Severity::Error) ++errors;
  }
  // Everything that is not an Error counts as a warning; nothing is printed when there are no
  // problems.
  if (!problems.empty())
    out << errors << " error(s), " << problems.size() - errors << " warning(s)\n";
}

}  // namespace

// Today's local date as YYYY-MM-DD, passed to the source reader on each read.
std::string today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
  return buffer;
}

int buildCommand(const std::string& sourcePath, const std::string& outFolder, std::ostream& out, std::ostream& err) {
  const SourceLoad load = readSourceFile(sourcePath, today());
  for (const std::string& e : load.errors) err << e << "\n";
  if (!load.ok()) return 1;
  // Assets are looked up beside the source, so a bare file name uses the current folder.
  fs::path sourceFolder = fs::path(sourcePath).parent_path();
  if (sourceFolder.empty()) sourceFolder = ".";
  std::vector<std::string> errors;
  if (!writeTestFolder(load.source, sourceFolder.string(), outFolder, errors)) {
    for (const std::string& e : errors) err << e << "\n";
    return 1;
  }
  out << "wrote " << withSlash(outFolder) << " (" << load.source.questions.size() << " questions)\n";
  // The new folder is checked after it is written; its problems go to err, but build still exits
  // 0.
  report(checkTestFolder(outFolder), withSlash(outFolder), err);
  return 0;
}

int dumpCommand(const std::string& folder, const std::string& outYaml, std::ostream& out, std::ostream& err) {
  if (!paths::isDirectory(folder)) {
    err << folder << ": not a folder\n";
    return 1;
  }
  FolderRead read = readTestFolder(folder);
  for (const std::string& w : read.warnings) err << withSlash(folder) << w << "\n";
  for (const std::string& e : read.errors) err << withSlash(folder) << e << "\n";
  if (!read.ok()) return 1;

  std::string baseFolder = folder;
  WrittenSource written;
  if (outYaml.empty()) {
    // Without an output file the YAML goes to out and no script file is written.
    written = writeSource(read.source, "");
    out << written.yaml;
  } else {
    fs::path outFolder = fs::path(outYaml).parent_path();
    if (outFolder.empty()) outFolder = ".";
    std::error_code ec;
    fs::create_directories(outFolder, ec);
    // The script takes the YAML's stem in the same folder; for example, tests/demo.yaml gets
    // tests/demo.qs.
    const std::string scriptName = fs::path(outYaml).stem().string() + ".qs";
    written = writeSource(read.source, scriptName);
    bool ok = paths::writeFileAtomic(outYaml, written.yaml);
    // The script is written even when the YAML failed, and ok stays false once either write fails.
    if (!read.source.script.empty())
      ok = paths::writeFileAtomic((outFolder / scriptName).string(), written.scriptFile) && ok;
    if (!ok) {
      err << outYaml << ": cannot be written\n";
      return 1;
    }
    // The assets go beside the source, so that building it again finds them.
    if (!fs::equivalent(outFolder, folder, ec)) {
      for (const std::string& name : read.source.assets) {
        const fs::path from = fs::path(folder) / name, to = outFolder / name;
        std::string have, want;
        // An existing file is never overwritten; only a readable one that differs gets a warning.
        if (paths::exists(to.string())) {
          if (paths::readFile(to.string(), have, paths::kMaxMediaFileBytes) &&
              paths::readFile(from.string(), want, paths::kMaxMediaFileBytes) && have != want)
            err << to.string() << ": kept as it is, although it differs from the test folder's copy\n";
          continue;
        }
        fs::create_directories(to.parent_path(), ec);
        if (!paths::copyFileAtomic(from.string(), to.string())) {
          err << to.string() << ": cannot be written\n";
          return 1;
        }
      }
    }
    // The read-back then looks for the assets in the output folder.
    baseFolder = outFolder.string();
  }
  // What was written must read back to the same test; anything else is a fault of this tool.
  const SourceLoad again = readSource(written.yaml, outYaml.empty() ? "dump" : outYaml, baseFolder, today());
  for (const std::string& e : again.errors) err << "dump does not read back: " << e << "\n";
  if (!again.ok()) return 1;
  const std::vector<std::string> diffs = sourceDifferences(read.source, again.source);
  for (const std::string& d : diffs) err << "dump does not read back the same " << d << "\n";
  return diffs.empty() ? 0 : 1;
}

int checkCommand(const std::string& folder, std::ostream& out) {
  const std::vector<Problem> problems = checkTestFolder(folder);
  report(problems, withSlash(folder), out);
  if (problems.empty()) out << withSlash(folder) << ": no problems found\n";
  return hasErrors(problems) ? 1 : 0;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? 2 : 0;
  }
  const std::string& command = args[0];
  if (command == "build") {
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // --seed must come right after build; it seeds the shared Random before the source is read.
    if (rest.size() >= 2 && rest[0] == "--seed") {
      try {
        size_t used = 0;
        const unsigned long long seed = std::stoull(rest[1], &used);
        // stoull stops at the first non-digit, so "12x" would pass without this check; it gets the
        // same error as a non-number.
        if (used != rest[1].size()) throw std::invalid_argument("seed");
        Random::instance().seed(seed);
      } catch (const std::exception&) {
        err << "testmaker: --seed needs a whole number\n" << kUsage;
        return 2;
      }
      rest.erase(rest.begin(), rest.begin() + 2);
    }
    if (rest.size() != 2) {
      err << kUsage;
      return 2;
    }
    return buildCommand(rest[0], rest[1], out, err);
  }
  // Each other command is chosen only with its exact number of arguments; any other count falls
  // through to the usage text and exit 2.
  if (command == "dump" && (args.size() == 2 || args.size() == 3))
    return dumpCommand(args[1], args.size() == 3 ? args[2] : "", out, err);
  if (command == "check" && args.size() == 2) return checkCommand(args[1], out);
  if (command == "package" && args.size() == 3) return packageCommand(args[1], args[2], out, err);
  if (command == "new" && args.size() == 2) return newCommand(args[1], "", out, err);
  if (command == "import" && args.size() == 4) return formats::importCommand(args[1], args[2], args[3], out, err);
  if (command == "export" && args.size() == 4) return formats::exportCommand(args[1], args[2], args[3], out, err);
  err << kUsage;
  return 2;
}

}  // namespace quiz::testmaker
