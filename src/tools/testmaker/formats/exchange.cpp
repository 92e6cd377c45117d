/*
 * Runs the import and export commands between test sources and the outside formats. Import reads a
 * bank file through readBank, maps it with toSource, renders the YAML and writes it atomically
 * only if it reads back as the same test. Export reads a test folder, maps it with fromSource and
 * writes GIFT or Moodle XML. Both print notes to the error stream, refuse a target that already
 * exists, and return 0 on success, 1 when reading, checking or writing fails, and 2 for a format
 * they do not take.
 */
#include "tools/testmaker/formats/exchange.h"

#include <filesystem>
#include <ostream>

#include "common/paths.h"
#include "tools/testmaker/commands.h"
#include "tools/testmaker/formats/aiken.h"
#include "tools/testmaker/formats/csv.h"
#include "tools/testmaker/formats/gift.h"
#include "tools/testmaker/formats/moodle_xml.h"
#include "tools/testmaker/source_reader.h"
#include "tools/testmaker/source_writer.h"
#include "tools/testmaker/test_folder.h"

namespace quiz::testmaker::formats {

namespace fs = std::filesystem;

namespace {

void printNotes(const std::vector<Note>& notes, const std::string& where, std::ostream& err) {
  for (const Note& n : notes)
    err << where << (n.line > 0 ? ":" + std::to_string(n.line) : std::string()) << ": " << n.message << "\n";
}

bool refuseExisting(const std::string& path, std::ostream& err) {
  if (!paths::exists(path)) return false;
  err << "testmaker: " << path << " exists already; nothing was written\n";
  return true;
}

}  // namespace

Format formatNamed(std::string_view name) {
  // Names compare without regard to ASCII case, so "GIFT" and "Csv" are accepted.
  const std::string n = lowerCase(name);
  if (n == "gift") return Format::Gift;
  if (n == "aiken") return Format::Aiken;
  if (n == "moodle-xml" || n == "moodlexml" || n == "xml") return Format::MoodleXml;
  if (n == "csv") return Format::Csv;
  return Format::Unknown;
}

Bank readBank(Format format, std::string_view text) {
  switch (format) {
    case Format::Gift: return readGift(text);
    case Format::Aiken: return readAiken(text);
    case Format::MoodleXml: return readMoodleXml(text);
    case Format::Csv: return readCsv(text);
    case Format::Unknown: break;
  }
  // Unknown gives an empty bank; both commands turn Unknown away before they get here.
  return {};
}

int importCommand(const std::string& formatName, const std::string& file, const std::string& outYaml,
                  std::ostream& out, std::ostream& err) {
  const Format format = formatNamed(formatName);
  if (format == Format::Unknown) {
    err << "testmaker: import reads gift, aiken, moodle-xml or csv, not '" << formatName << "'\n";
    return 2;
  }
  std::string text;
  if (!paths::readFile(file, text, kMaxBankBytes)) {
    // The size bound is shown in megabytes, 8 with kMaxBankBytes as defined.
    err << file << ": cannot be read (missing, not a file, or larger than " << (kMaxBankBytes >> 20) << " MB)\n";
    return 1;
  }
  if (refuseExisting(outYaml, err)) return 1;
  const Bank bank = readBank(format, text);
  std::vector<Note> notes;
  // The test's title is the bank file's name without folder and extension: "geo/europe.gift" gives
  // "europe".
  const TestSource source = toSource(bank, fs::path(file).stem().string(), today(), notes);
  // Notes are printed before the empty check, so the reasons every question was dropped are still
  // shown.
  printNotes(notes, file, err);
  if (source.questions.empty()) {
    err << file << ": no question could be carried; nothing was written\n";
    return 1;
  }
  const WrittenSource written = writeSource(source, "");
  // What was written must read back to the same test; anything else is a fault of this tool.
  const SourceLoad again = readSource(written.yaml, outYaml, ".", today());
  for (const std::string& e : again.errors) err << "import does not read back: " << e << "\n";
  if (!again.ok() || !sourceDifferences(source, again.source).empty()) {
    err << "testmaker: the source made from " << file << " does not read back the same; nothing was written\n";
    return 1;
  }
  fs::path outFolder = fs::path(outYaml).parent_path();
  std::error_code ec;
  // The error code keeps create_directories from throwing; a folder that cannot be made shows up
  // as the write failure below.
  if (!outFolder.empty()) fs::create_directories(outFolder, ec);
  if (!paths::writeFileAtomic(outYaml, written.yaml)) {
    err << outYaml << ": cannot be written\n";
    return 1;
  }
  out << "wrote " << outYaml << " (" << source.questions.size() << " questions; " << notes.size() << " note(s))\n";
  return 0;
}

int exportCommand(const std::string& formatName, const std::string& folder, const std::string& file,
                  std::ostream& out, std::ostream& err) {
  const Format format = formatNamed(formatName);
  // Aiken and CSV are only read here, so exporting to them is refused with code 2.
  if (format != Format::Gift && format != Format::MoodleXml) {
    err << "testmaker: export writes gift or moodle-xml, not '" << formatName << "'\n";
    return 2;
  }
  if (!paths::isDirectory(folder)) {
    err << folder << ": not a folder\n";
    return 1;
  }
  if (refuseExisting(file, err)) return 1;
  const FolderRead read = readTestFolder(folder);
  // The prefix puts the folder in front of every message; an empty folder name stays empty.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const std::string& e : read.errors) err << prefix << e << "\n";
  if (!read.ok()) return 1;
  std::vector<Note> notes;
  const bool xml = format == Format::MoodleXml;
  // Moodle XML carries weight and shuffle; GIFT carries neither.
  const Bank bank = fromSource(read.source, xml, xml, notes);
  const std::string text = xml ? writeMoodleXml(bank, notes) : writeGift(bank, notes);
  // Notes carry record numbers as their lines, so they are reported against the folder's qzqd.dat.
  printNotes(notes, prefix + "qzqd.dat", err);
  // With a Tag binding only a non-empty script is reported lost; with any other binding everything
  // but Absent is.
  if (read.source.binding == ScriptBinding::Tag ? !read.source.script.empty() : read.source.binding != ScriptBinding::Absent)
    err << prefix << "SCR_: the test's script is not carried\n";
  if (!paths::writeFileAtomic(file, text)) {
    err << file << ": cannot be written\n";
    return 1;
  }
  // The two counts differ by the questions fromSource could not carry.
  out << "wrote " << file << " (" << bank.questions.size() << " of " << read.source.questions.size()
      << " questions; " << notes.size() << " note(s))\n";
  return 0;
}

}  // namespace quiz::testmaker::formats
