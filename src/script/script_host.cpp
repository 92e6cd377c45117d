/*
 * Gives each command family its lowercase keyword, backs the host's file calls with the local file
 * system, and reads dates and times for the script engine. dateOrderOf tells from a short date
 * format the order of day, month and year. parseDateTime cuts a text into digit runs with
 * numbersOf and reads them in that order as a date, a time, or a date followed by a time.
 */
#include "script/script_host.h"

#include <cctype>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/vbtext.h"

namespace quiz::script {

const char* commandKindName(CommandKind kind) {
  switch (kind) {
    case CommandKind::SetProperty: return "setproperty";
    case CommandKind::File: return "file";
    case CommandKind::Display: return "display";
    case CommandKind::Play: return "play";
    case CommandKind::JumpToNumber: return "jumpto.q.number";
    case CommandKind::JumpToQid: return "jumpto.q.qid";
    case CommandKind::Refresh: return "refresh";
    case CommandKind::SplashImage: return "splashimage";
    case CommandKind::End: return "end";
    case CommandKind::Print: return "print";
    case CommandKind::Save: return "save";
    case CommandKind::VSave: return "vsave";
    case CommandKind::MailFile: return "mailfile";
    case CommandKind::MailText: return "mailtext";
    case CommandKind::EndApp: return "endapp";
    case CommandKind::Session: return "session";
    case CommandKind::Shell: return "shell";
    case CommandKind::TestQ: return "test.q";
    case CommandKind::Move: return "move";
    case CommandKind::CommandLine: return "command";
    case CommandKind::RunWait: return "runwait";
    case CommandKind::Pause: return "pause";
    case CommandKind::DoMethod: return "domethod";
    case CommandKind::CommandDot: return "command.";
  }
  // Reached only for a value outside the listed kinds.
  return "";
}

bool ScriptHost::readFile(const std::string& nativePath, std::string& out, size_t maxBytes) {
  return paths::readFile(nativePath, out, maxBytes);
}

bool ScriptHost::writeFile(const std::string& nativePath, std::string_view text) {
  return paths::writeFileAtomic(nativePath, text);
}

bool ScriptHost::exists(const std::string& nativePath) { return paths::exists(nativePath); }

namespace {

// Reads the unsigned numbers of a text in order, with the separators between them.
struct NumberRun {
  std::vector<int> numbers;
  std::vector<char> separators;  // separator after each number ('\0' at the end)
};

// Non-digits between runs are skipped, and only the first 9 digits of a run count, so the value
// fits an int. "3/15/2024 2:05 pm" gives 3, 15, 2024, 2, 5 with the separators '/', '/', ' ', ':',
// ' '.
NumberRun numbersOf(std::string_view text) {
  NumberRun run;
  size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    long long n = 0;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      if (digits++ < 9) n = n * 10 + (text[i] - '0');
      ++i;
    }
    run.numbers.push_back(static_cast<int>(n));
    run.separators.push_back(i < text.size() ? text[i] : '\0');
  }
  return run;
}

// Checks ranges alone, so a day up to 31 passes in any month.
bool validDate(int y, int m, int d) { return m >= 1 && m <= 12 && d >= 1 && d <= 31 && y >= 0 && y <= 9999; }

}  // namespace

DateOrder dateOrderOf(std::string_view format) {
  // The first position of each letter decides, with case as written. "M/d/yyyy" gives
  // month/day/year, "dd.MM.yy" gives day/month/year and "yyyy-MM-dd" gives year/month/day; a
  // format with none of the letters falls to month/day/year.
  const size_t d = format.find('d'), m = format.find('M'), y = format.find('y');
  if (y != std::string_view::npos && (m == std::string_view::npos || y < m) && (d == std::string_view::npos || y < d))
    return DateOrder::YearMonthDay;
  if (d != std::string_view::npos && (m == std::string_view::npos || d < m)) return DateOrder::DayMonthYear;
  return DateOrder::MonthDayYear;
}

std::optional<DateTimeParts> parseDateTime(std::string_view text, DateOrder order) {
  const std::string t = vb::lcase(vb::trim(text));
  if (t.empty()) return std::nullopt;
  const NumberRun run = numbersOf(t);
  DateTimeParts parts;
  size_t next = 0;
  // A date: three numbers separated by "-", "/" or ".".
  if (run.numbers.size() >= 3 && run.separators[0] != ':' && run.separators[0] == run.separators[1] &&
      (run.separators[0] == '-' || run.separators[0] == '/' || run.separators[0] == '.')) {
    // Both separators must be the same, so "3/15-2024" is not read as a date, and it then fails as
    // a time because its first separator is not ':'.
    const int a = run.numbers[0], b = run.numbers[1], c = run.numbers[2];
    if (a > 31 || order == DateOrder::YearMonthDay) parts = {a, b, c};  // 2024-03-15
    else if (order == DateOrder::MonthDayYear) parts = {c, a, b};      // 3/15/2024
    else parts = {c, b, a};                                            // 15/03/2024
    // Two-digit years pivot at 30: 24 becomes 2024 and 95 becomes 1995.
    if (parts.year < 100) parts.year += parts.year < 30 ? 2000 : 1900;
    // Only one reading makes a date (15/3/2024 on a month-first system): that one.
    if (!validDate(parts.year, parts.month, parts.day) && parts.day <= 12) std::swap(parts.month, parts.day);
    if (!validDate(parts.year, parts.month, parts.day)) return std::nullopt;
    next = 3;
  }
  // A time: hours and minutes (and seconds) separated by ":".
  if (next < run.numbers.size()) {
    // Once a date is read, a fourth number must start a time, and a time needs both hours and
    // minutes: "3/15/2024 9" is rejected.
    if (run.separators[next] != ':' || next + 1 >= run.numbers.size()) return std::nullopt;
    parts.hour = run.numbers[next];
    parts.minute = run.numbers[next + 1];
    if (run.separators[next + 1] == ':' && next + 2 < run.numbers.size()) parts.second = run.numbers[next + 2];
    // "pm" or "am" anywhere in the lowered text switches to 12-hour reading. 2:05 pm becomes
    // 14:05, 12:30 am becomes 0:30, and 13:00 pm is rejected.
    const bool pm = t.find("pm") != std::string::npos;
    const bool am = t.find("am") != std::string::npos;
    if ((pm || am) && (parts.hour < 1 || parts.hour > 12)) return std::nullopt;
    if (pm && parts.hour < 12) parts.hour += 12;
    if (am && parts.hour == 12) parts.hour = 0;
    if (parts.hour > 23 || parts.minute > 59 || parts.second > 59) return std::nullopt;
  } else if (next == 0) {
    return std::nullopt;
  }
  return parts;
}

}  // namespace quiz::script
