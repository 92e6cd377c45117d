/*
 * Reads the launcher folder's fixed-length record files (the test list and the window texts)
 * through RecordFile, builds the bytes of those records for writing, finds branding files by
 * prefix, and turns a configuration text into settings. Every text field read goes through
 * fieldText, so unwritten and blank-padded fields come out as "". parseConfig works on text alone,
 * and readConfig supplies it the file's contents.
 */
#include "launcher/package_files.h"

#include <fstream>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/vbtext.h"

namespace quiz::launcher {

namespace {

// A text field as shown: blanks at both ends removed, and NUL bytes of a field that was never
// written taken as blanks.
std::string fieldText(std::string_view record, Field f) {
  // NULs become blanks before trimming, so a field that was never written trims to "" just like a
  // blank one.
  std::string raw = getField(record, f);
  for (char& c : raw)
    if (c == '\0') c = ' ';
  return vb::trim(raw);
}

std::string fileIn(const std::string& folder, std::string_view name) {
  return paths::resolveExisting(paths::withTrailingSeparator(folder) + std::string(name));
}

}  // namespace

std::vector<ListedTest> readTestList(const std::string& launcherFolder) {
  std::vector<ListedTest> tests;
  const RecordFile file(fileIn(launcherFolder, kTestListFile), layout::test_list::kLength);
  const auto count = file.count(true);
  if (!count) return tests;
  // Records are 1-based, and each test keeps its own record number even when blank names are
  // skipped: records "A", blank, "C" give {A,1} and {C,3}, so C still points to folder 3.
  for (size_t n = 1; n <= *count; ++n) {
    const auto record = file.read(n);
    // A record that cannot be read ends the list, keeping the tests read before it.
    if (!record) break;
    std::string name = fieldText(*record, layout::test_list::kName);
    if (!name.empty()) tests.push_back({std::move(name), static_cast<int>(n)});
  }
  return tests;
}

WindowTexts readWindowTexts(const std::string& launcherFolder) {
  WindowTexts texts;
  const RecordFile file(fileIn(launcherFolder, kWindowTextsFile), layout::window_texts::kLength);
  const auto count = file.count(true);
  // A missing count or an empty file gives blank texts rather than reading record 1.
  if (!count || *count == 0) return texts;
  const auto record = file.read(1);
  if (!record) return texts;
  texts.title = fieldText(*record, layout::window_texts::kTitle);
  texts.notice = fieldText(*record, layout::window_texts::kNotice);
  return texts;
}

std::string encodeTestListRecord(std::string_view name) {
  std::string record(layout::test_list::kLength, ' ');
  // The name is cut to the field's width; the rest of the record stays blank-padded.
  setField(record, layout::test_list::kName, name.substr(0, layout::test_list::kName.width));
  return record;
}

std::string encodeWindowTexts(const WindowTexts& texts) {
  std::string record(layout::window_texts::kLength, ' ');
  setField(record, layout::window_texts::kNotice,
           std::string_view(texts.notice).substr(0, layout::window_texts::kNotice.width));
  setField(record, layout::window_texts::kTitle,
           std::string_view(texts.title).substr(0, layout::window_texts::kTitle.width));
  return record;
}

std::string brandingPrefix(std::string_view commandLine) {
  std::string prefix = vb::trim(commandLine);
  return prefix.empty() ? kDefaultPrefix : prefix;
}

std::string brandingFile(const std::string& launcherFolder, const std::string& prefix, std::string_view suffix) {
  return fileIn(paths::withTrailingSeparator(launcherFolder) + kBrandingFolder, prefix + std::string(suffix));
}

std::vector<ConfigSetting> parseConfig(std::string_view text) {
  std::vector<ConfigSetting> settings;
  int lineNumber = 0;
  size_t start = 0;
  // Each line counts toward lineNumber, comments and skipped lines included, so a setting's line
  // matches its line in the file. A last line with no newline runs to the end of the text.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // The CR of a CR LF ending is removed so it does not end up in the value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '\'') continue;
    // At most three parts: object, control, then "property value" (which may hold further dots).
    std::vector<std::string> parts;
    size_t from = 0;
    // At most two dots split the line: "Form1.Label1.Caption A.B" gives "Form1", "Label1" and
    // "Caption A.B", so the property is Caption and the value is "A.B".
    while (parts.size() < 2) {
      const size_t dot = line.find('.', from);
      if (dot == std::string_view::npos) break;
      parts.emplace_back(line.substr(from, dot - from));
      from = dot + 1;
    }
    parts.emplace_back(line.substr(from));
    // A line without a dot stays one part and is skipped.
    if (parts.size() < 2) continue;
    ConfigSetting s;
    s.line = lineNumber;
    s.object = vb::trim(parts[0]);
    if (parts.size() == 3) s.control = vb::trim(parts[1]);
    const std::string last = vb::ltrim(parts.back());
    const size_t blank = last.find(' ');
    s.property = vb::trim(last.substr(0, blank));
    // Only the property is trimmed. The value is everything after the first blank, as written, so
    // extra blanks stay in it.
    s.value = blank == std::string::npos ? std::string() : last.substr(blank + 1);
    if (s.property.empty()) continue;
    settings.push_back(std::move(s));
  }
  return settings;
}

std::vector<ConfigSetting> readConfig(const std::string& path) {
  std::string text;
  if (!paths::exists(path)) {
    std::ofstream create(path, std::ios::binary);  // created empty, as the window expects
    return {};
  }
  // When the file cannot be read (or is over the size limit) there are no settings.
  if (!paths::readFile(path, text, paths::kMaxTextFileBytes)) return {};
  return parseConfig(text);
}

}  // namespace quiz::launcher
