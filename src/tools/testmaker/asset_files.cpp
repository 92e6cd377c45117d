/*
 * Finds and vets the extra files that a test folder carries. nameProblem is the rule that relative
 * asset names must pass. referencedFiles gathers names from the questions, the appearance, fixed
 * splash and sound names and the script's #INCLUDE lines. relativeNative turns names that leave
 * the folder into "", and those are dropped along with duplicates. listFolderAssets walks the
 * folder on disk and keeps whatever isTestFile does not claim.
 */
#include "tools/testmaker/asset_files.h"

#include <algorithm>
#include <filesystem>

#include "common/paths.h"
#include "common/vbtext.h"
#include "session/display_directives.h"
#include "script/script_loader.h"
#include "tools/testmaker/source_text.h"

namespace quiz::testmaker::assets {

namespace fs = std::filesystem;

std::string nameProblem(const std::string& name) {
  if (name.empty()) return "is empty";
  // Both slash kinds and drive forms such as "C:\" or "C:/" count as absolute, whichever platform
  // runs this.
  if (name.front() == '/' || name.front() == '\\' || name.find(":\\") != std::string::npos ||
      name.find(":/") != std::string::npos)
    return "must be a name relative to the source's folder";
  std::string unified = name;
  std::replace(unified.begin(), unified.end(), '\\', '/');
  // Backslashes are unified first, so "a\..\b" is refused as surely as "a/../b"; a part like "..x"
  // is not a step up and passes.
  for (const std::string& part : text::splitAll(unified, "/"))
    if (part == "..") return "must not leave the source's folder";
  return {};
}

std::optional<std::string> findBeside(const std::string& folder, const std::string& name) {
  std::string unified = name;
  std::replace(unified.begin(), unified.end(), '\\', '/');
  const std::string path = paths::resolveExisting((fs::path(folder) / unified).string());
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

namespace {

// A data path of the test (Windows-1252, backslashes) as a relative native name, or "" when it
// points outside the test folder.
std::string relativeNative(const std::string& dataPath) {
  const std::string trimmed = vb::trim(dataPath);
  if (trimmed.empty() || paths::isAbsolute(trimmed)) return {};
  std::string native = paths::toNative(trimmed);
  // A name that escapes the folder becomes "", which referencedFiles later drops.
  return nameProblem(native).empty() ? native : std::string();
}

void addFileIndirection(const std::string& text, std::vector<std::string>& out) {
  // Only texts that begin with the 7-character "\\file:" prefix (any case, after blanks) name a
  // file; vb::mid counts from 1, so position 8 is the name's first character.
  if (vb::lcase(vb::left(vb::trim(text), 7)) != "\\\\file:") return;
  std::string name = vb::trim(vb::mid(vb::trim(text), 8));
  if (name.size() >= 2 && name.compare(name.size() - 2, 2, "\r\n") == 0) name.resize(name.size() - 2);
  out.push_back(relativeNative(name));
}

}  // namespace

std::vector<std::string> referencedFiles(const TestSource& source) {
  std::vector<std::string> out;
  for (const QuestionRecord& q : source.questions) {
    // A blank exhibit, or one ending in NONE, names no file.
    if (!vb::trim(q.exhibit).empty() && vb::right(q.exhibit, 4) != "NONE") out.push_back(relativeNative(q.exhibit));
    addFileIndirection(q.text, out);
    addFileIndirection(q.explanation, out);
    for (const std::string& option : q.options) addFileIndirection(option, out);
    // Pictures the question's display block paints ("inlineimage NAME").
    for (const std::string& line : script::questionScriptLines(q.script)) {
      const DirectiveLine d = readDirective(vb::trim(line));
      if (d.kind == DisplayDirective::InlineImage) out.push_back(relativeNative(d.argument));
    }
  }
  const AppearanceBlock& a = source.header.appearance;
  // The header holds only the picture's extension, with "NON" meaning none; a logo extension of
  // "gif" becomes logo.gif.
  for (const auto& [stem, extension] : {std::pair{"logo.", a.logoPicture}, std::pair{"tileimage.", a.tilePicture}})
    if (!extension.empty() && extension != "NON") out.push_back(relativeNative(stem + extension));
  for (const char* fixed : {"splash.gif", "splash.jpg", "splash.bmp", "Correct.wav", "Wrong.wav", "nex.wav"})
    out.emplace_back(fixed);
  // #INCLUDE directives: the name runs to the end of the line.
  const std::string lower = vb::lcase(source.script);
  for (size_t at = lower.find("#include "); at != std::string::npos; at = lower.find("#include ", at + 1)) {
    const size_t start = at + 9;
    // A name ends at a CR, or at the end of the script on its last line; it is found in the
    // lowercased copy but cut from the original, so its case is kept.
    const size_t end = source.script.find('\r', start);
    out.push_back(relativeNative(source.script.substr(start, end == std::string::npos ? end : end - start)));
  }
  std::vector<std::string> unique;
  // Skips the empty names and keeps the first of each duplicate, so the order found is preserved.
  for (std::string& name : out)
    if (!name.empty() && std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
  return unique;
}

bool isTestFile(const std::string& relativeName) {
  const std::string lower = vb::lcase(relativeName);
  for (const char* name : {"test.dat", "qzqd.dat", "scr_", "origq.dat", "touse.dat", "working.dat", "rs.tmp",
                           "temp1", "temp2", "student.dat"})
    if (lower == name) return true;
  if (lower.rfind("_tmp_unenc_scr_", 0) == 0) return true;
  // A .log file counts as a test file only at the folder's top; a log in a sub-folder is an asset.
  return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".log") == 0 && lower.find('/') == std::string::npos;
}

std::vector<std::string> listFolderAssets(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Any error stops the walk, and the names found so far are still sorted and returned.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string relative = fs::relative(it->path(), folder, ec).generic_string();
    if (ec || relative.empty() || isTestFile(relative)) continue;
    names.push_back(relative);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace quiz::testmaker::assets
