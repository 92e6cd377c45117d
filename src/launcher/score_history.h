#pragma once
// The score history: after a certification or learning run the log the run left becomes one
// entry of scorelog.htm in the launcher folder (score, passing score and both as bars).
#include <string>
#include <string_view>

namespace quiz::launcher {

inline constexpr const char* kScoreLogFile = "scorelog.htm";
inline constexpr const char* kScoreLogHead = "<html><head><title>Score Record</title></head>";

// The score of a run's log against the folder's header.
struct RunScore {
  bool hadRecords = false;
  long long score = 0;        // whole part of the points earned
  std::string passingText = "0";
  long long scorePercent = 0;
  long long passingPercent = 0;
};

// The log of a run in FOLDER: student.log, else .log (names in any case); its records scored
// (correct: the points; partly correct: the points times the level's factor), against the
// folder's passing score and total points (a total of 0 counts as 1000).
RunScore scoreRun(const std::string& folder);

// One entry of the page: the template with its seven placeholders filled.
std::string scoreEntry(std::string_view testName, std::string_view dateText, std::string_view details,
                       const RunScore& score);

// Appends an entry (and a line break) to the page, starting the page with its head line when it
// is missing or was saved without "<html>". false when the page cannot be written.
bool appendScoreEntry(const std::string& launcherFolder, std::string_view entry);

// The page's path, and deleting it (errors ignored).
std::string scoreLogPath(const std::string& launcherFolder);
void deleteScoreLog(const std::string& launcherFolder);

// The messages of viewing and deleting.
inline constexpr const char* kNoHistoryMessage =
    "The Score History was not found.\r\n\r\nThis means that you have not yet taken any tests,\r\n"
    "or, you have recently deleted the score history file.          \r\n\r\n";
inline constexpr const char* kNoHistoryTitle = "No Score History Available";
inline constexpr const char* kDeleteQuestion = "Are you sure you want to delete your score history?";
inline constexpr const char* kDeleteTitle = "Delete Score History?";

}  // namespace quiz::launcher
