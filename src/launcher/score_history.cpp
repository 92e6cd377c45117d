#include "launcher/score_history.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/test_records.h"
#include "common/vbtext.h"
#include "session/grading.h"
#include "session/session_log.h"

namespace quiz::launcher {

namespace {

// Beyond this a score is a damaged log, not points (and it still fits a whole number).
constexpr double kLargestScore = 1e15;

// The entry: one table, the test name across the top, when and how it was taken, then the score
// and the passing score as numbers and bars.
constexpr std::string_view kEntryTemplate =
    "<table border=\"1\" cellpadding=\"6\" cellspacing=\"0\" width=\"99%\" bordercolor=\"#D8D8D8\" "
    "style=\"border-collapse:collapse;border:1px solid #D8D8D8\">\r\n"
    "<tr><td colspan=\"5\" bgcolor=\"#808080\"><font face=\"Verdana\" size=\"1\" color=\"#FFFFFF\">"
    "<b>%TESTNAME%</b></font></td></tr>\r\n"
    "<tr><td colspan=\"5\"><font face=\"Verdana\" size=\"1\">Taken %DATE%<br>Details: %DETAILS%</font></td></tr>\r\n"
    "<tr><td width=\"20%\" bgcolor=\"#EFEFEF\"><font face=\"Verdana\" size=\"1\">Your Score</font></td>"
    "<td colspan=\"3\" width=\"70%\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"%SPCT%\">"
    "<tr><td bgcolor=\"#003399\" height=\"10\"></td></tr></table></td>"
    "<td width=\"10%\"><font face=\"Verdana\" size=\"1\"><b>%SCORE%</b></font></td></tr>\r\n"
    "<tr><td width=\"20%\" bgcolor=\"#EFEFEF\"><font face=\"Verdana\" size=\"1\">Passing Score</font></td>"
    "<td colspan=\"3\" width=\"70%\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"%RPCT%\">"
    "<tr><td bgcolor=\"#006699\" height=\"10\"></td></tr></table></td>"
    "<td width=\"10%\"><font face=\"Verdana\" size=\"1\"><b>%PASSING%</b></font></td></tr>\r\n"
    "<tr><td colspan=\"5\" height=\"4\"></td></tr>\r\n"
    "</table>&nbsp;";

// Text shown as text on the page: the characters that would start markup written as entities.
std::string htmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The folder's file of this name in any letter case; "" when there is none.
std::string findAnyCase(const std::string& folder, std::string_view name) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (vb::lcase(it->path().filename().string()) == name && it->is_regular_file(ec)) return it->path().string();
  return {};
}

}  // namespace

RunScore scoreRun(const std::string& folder) {
  RunScore result;
  std::vector<AnswerRecord> records;
  for (std::string_view name : {"student.log", ".log"}) {
    const std::string path = findAnyCase(folder, name);
    if (!path.empty()) records = readSessionLog(path);
    if (!records.empty()) break;
  }
  if (records.empty()) return result;
  result.hadRecords = true;
  double sum = 0;
  for (const AnswerRecord& r : records) {
    // A damaged log may hold any bit pattern as a point value: those that are no number count 0.
    const double c = grading::contribution(r);
    if (std::isfinite(c)) sum += c;
  }
  sum = std::clamp(sum, -kLargestScore, kLargestScore);
  result.score = static_cast<long long>(vb::intPart(sum));

  TestHeader header;
  const RecordFile file(TestData::fileIn(folder, kHeaderFile), layout::header::kLength);
  if (const auto record = file.read(1)) header = decodeHeader(*record);
  result.passingText = vb::trim(header.passingScore);
  // The stored total is read as a whole number; 0 (or none) means 1000, as everywhere else.
  const long long total = grading::effectiveTotalPoints(header.totalPoints);
  const double passing = vb::val(header.passingScore);
  result.scorePercent = result.score > 0 ? result.score * 100 / total : 0;
  const double passingPercent = passing > 0 ? passing * 100 / static_cast<double>(total) : 0;
  result.passingPercent = std::isfinite(passingPercent)
                              ? static_cast<long long>(vb::intPart(std::clamp(passingPercent, -kLargestScore, kLargestScore)))
                              : 0;
  return result;
}

std::string scoreEntry(std::string_view testName, std::string_view dateText, std::string_view details,
                       const RunScore& score) {
  std::string entry(kEntryTemplate);
  entry = vb::replaceAll(entry, "%TESTNAME%", htmlText(testName));
  entry = vb::replaceAll(entry, "%DATE%", htmlText(dateText));
  entry = vb::replaceAll(entry, "%DETAILS%", details);
  entry = vb::replaceAll(entry, "%SCORE%", std::to_string(score.score));
  entry = vb::replaceAll(entry, "%PASSING%", htmlText(score.passingText));
  entry = vb::replaceAll(entry, "%SPCT%", std::to_string(score.scorePercent) + "%");
  entry = vb::replaceAll(entry, "%RPCT%", std::to_string(score.passingPercent) + "%");
  return entry;
}

std::string scoreLogPath(const std::string& launcherFolder) {
  return paths::resolveExisting(paths::withTrailingSeparator(launcherFolder) + kScoreLogFile);
}

bool appendScoreEntry(const std::string& launcherFolder, std::string_view entry) {
  const std::string path = scoreLogPath(launcherFolder);
  std::string page;
  if (paths::exists(path) && !paths::readFile(path, page, paths::kMaxTextFileBytes)) return false;
  if (page.find("<html>") == std::string::npos) page = std::string(kScoreLogHead) + "\r\n";
  page += entry;
  page += "\r\n";
  return paths::writeFileAtomic(path, page);
}

void deleteScoreLog(const std::string& launcherFolder) { paths::removeFile(scoreLogPath(launcherFolder)); }

}  // namespace quiz::launcher
