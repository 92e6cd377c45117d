#pragma once
// What the command statements share when they read their arguments: the rest after a keyword, the
// three ways a command's path is placed (always in the test folder, in the test folder unless
// absolute, or as written), the wait while window events keep flowing, and the ", noparse" marker.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "common/host.h"

namespace quiz::script::command_text {

inline constexpr const char* kLineBreak = "\r\n";

inline bool starts(const std::string& lowered, std::string_view prefix) { return lowered.rfind(prefix, 0) == 0; }

// A row of a command family's keyword table: the keyword (lower case, with its separating blank
// where the command has one) and what it selects. The first row the statement begins with wins.
template <typename E>
struct Keyword {
  std::string_view text;
  E what;
};
template <typename E, size_t N>
const Keyword<E>* findKeyword(const std::string& lowered, const Keyword<E> (&table)[N]) {
  for (const Keyword<E>& k : table)
    if (starts(lowered, k.text)) return &k;
  return nullptr;
}

// The text after a keyword of n characters (the separating character included in n).
inline std::string restAfter(const std::string& text, size_t n) {
  return text.size() > n ? text.substr(n) : std::string();
}

inline bool hasDriveRoot(std::string_view text) { return text.find(":\\") != std::string_view::npos; }

// Test folder + path, whatever the path holds.
std::string inTestFolder(const std::string& testFolder, std::string_view dataPath);
// Absolute paths as they stand, others in the test folder.
std::string relativeToTestFolder(const std::string& testFolder, std::string_view dataPath);
// A path taken as it stands (relative to the working folder when it is relative).
std::string asWritten(std::string_view dataPath);

// The noparse convention: ", noparse" in the argument is first turned into ",noparse"; when
// ",noparse" is then present it is removed and true returned (the file's text is used raw).
bool takeNoParse(std::string& argument);

// Waits the given seconds while the platform lets window events run. Nothing for zero, negative
// or not-a-number lengths.
void waitWhileEventsFlow(Platform& platform, double seconds,
                         const std::function<std::chrono::milliseconds()>& now,
                         const std::function<void(std::chrono::milliseconds)>& sleep);

}  // namespace quiz::script::command_text
