#pragma once
// The launcher folder's own files: the test list (xlptest.dat), the window texts (lpcfg.dat), the
// branding files of dep/ named by prefix, and the window configuration lines of PREFIX_cfg.txt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::launcher {

inline constexpr const char* kTestListFile = "xlptest.dat";
inline constexpr const char* kWindowTextsFile = "lpcfg.dat";
inline constexpr const char* kBrandingFolder = "dep";
inline constexpr const char* kDefaultPrefix = "launcher";

// One installed test as the list shows it: its name and its folder number (record number).
struct ListedTest {
  std::string name;  // trimmed, Windows-1252
  int record = 0;    // the record it came from (1-based)
};

// The names of the test list, in record order, blank names skipped. A missing file is created
// empty; a file that cannot be read gives an empty list.
std::vector<ListedTest> readTestList(const std::string& launcherFolder);

struct WindowTexts {
  std::string title;   // the window title
  std::string notice;  // the notice line at the bottom and in the About panel
};
// Record 1 of lpcfg.dat, trimmed; blank texts when the file is missing (created empty) or short.
WindowTexts readWindowTexts(const std::string& launcherFolder);

// The records' bytes, for the authoring tool.
std::string encodeTestListRecord(std::string_view name);
std::string encodeWindowTexts(const WindowTexts& texts);

// The branding prefix from the launcher's command line: trimmed, "launcher" when empty.
std::string brandingPrefix(std::string_view commandLine);
// dep/PREFIX+SUFFIX in the launcher folder (found without regard to case).
std::string brandingFile(const std::string& launcherFolder, const std::string& prefix, std::string_view suffix);

// A line of the configuration file that sets a property: of a named control (three parts) or of
// the window itself (two parts, control empty).
struct ConfigSetting {
  std::string object;    // the window's name as written (not checked)
  std::string control;   // "" for the window itself
  std::string property;
  std::string value;
  int line = 0;
};
// The settings of a configuration text: comment lines ("'") and lines of one part are left out;
// a line splits at "." into at most three parts, the last at its first blank into property and
// value. Windows-1252 text, CR LF or LF lines.
std::vector<ConfigSetting> parseConfig(std::string_view text);
// The configuration file's settings; a missing file is created empty.
std::vector<ConfigSetting> readConfig(const std::string& path);

}  // namespace quiz::launcher
