/*
 * Holds the scoring arithmetic: point values from weight levels and total points, choice and
 * typed-answer grading, the readable form of a key, and the shown score. Each answer's
 * contribution is its points, scaled by the partial factor when partial, and RunningScore sums
 * these in question order in single precision.
 */
#include "session/grading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/vbtext.h"

namespace quiz::grading {

namespace {

constexpr std::array<int, 10> kWeightFactors = {0, 500, 625, 750, 875, 1000, 1250, 1500, 1750, 2000};
constexpr std::array<double, 7> kPartialFactors = {0, 0.2, 0.33, 0.5, 0.66, 0.75, 1};

bool endsWithIgnoreCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && vb::equalsIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

// Key lines: split at any line break, each trimmed.
std::vector<std::string> keyLines(std::string_view key) {
  // CR LF and lone CR both become LF first, so keys with mixed line breaks split alike; blank
  // lines stay as empty entries.
  const std::string unified = vb::replaceAll(vb::replaceAll(key, "\r\n", "\n"), "\r", "\n");
  std::vector<std::string> lines;
  for (const std::string& line : vb::split(unified, "\n")) lines.push_back(vb::trim(line));
  return lines;
}

}  // namespace

int weightFactor(int level) { return level >= 0 && level <= 9 ? kWeightFactors[static_cast<size_t>(level)] : 0; }

double partialFactor(std::string_view partialValue) {
  const double level = vb::val(partialValue);
  for (int i = 1; i <= 6; ++i)
    if (level == i) return kPartialFactors[static_cast<size_t>(i)];
  return 0;
}

long long effectiveTotalPoints(std::string_view totalPointsText) {
  const long long p = vb::roundHalfEvenToInt(vb::val(totalPointsText));
  // Rounding is half to even, so "2.5" gives 2 and "0.4" rounds to 0 and so becomes 1000.
  return p == 0 ? 1000 : p;
}

std::array<float, 10> pointValues(long long totalPoints, const std::vector<int>& levels) {
  std::array<float, 10> values{};
  long long c = 0;
  for (int level : levels) c += weightFactor(level);
  if (c == 0) return values;
  // v5 is the value of a level-5 question, whose factor is 1000; for total 1000 and levels 5 and
  // 9, c is 3000, v5 is 333.33 and level 9 is worth 666.67, together 1000.
  const float v5 = static_cast<float>(1000.0 * static_cast<double>(totalPoints) / static_cast<double>(c));
  for (int level = 1; level <= 9; ++level)
    values[static_cast<size_t>(level)] =
        static_cast<float>(static_cast<double>(v5) * weightFactor(level) / 1000.0);
  return values;
}

AnswerStatus gradeChoices(const std::array<std::string, 8>& correctFlags, const std::array<bool, 8>& ticked) {
  int correct = 0, right = 0, wrong = 0;
  for (size_t i = 0; i < 8; ++i) {
    const bool isCorrect = correctFlags[i] == "1";
    correct += isCorrect;
    if (ticked[i]) (isCorrect ? right : wrong) += 1;
  }
  // A question with no option flagged "1" and nothing ticked grades Correct here, since 0 right
  // equals 0 correct.
  if (right == correct && wrong == 0) return AnswerStatus::Correct;
  if (wrong > 0 || right == 0) return AnswerStatus::Incorrect;
  return AnswerStatus::Partial;
}

bool keyLineMatches(std::string_view answer, std::string_view line) {
  // An empty line, which a blank key line gives, never matches.
  if (line.empty()) return false;
  const std::string_view rest = line.substr(1);
  switch (line[0]) {
    case '!':
      return answer == rest;
    case '@':
      return rest.empty() || vb::inStr(answer, rest, 1, true) > 0;
    case '$':
      return vb::startsWithIgnoreCase(answer, rest);
    case '&':
      return endsWithIgnoreCase(answer, rest);
    case '*':
      for (const std::string& item : vb::split(rest, "*"))
        if (vb::equalsIgnoreCase(answer, vb::trim(item))) return true;
      return false;
    case '^':
      return vb::like(answer, rest);
    default:
      return vb::equalsIgnoreCase(answer, line);
  }
}

int typedAnswerMatches(std::string_view answer, std::string_view key) {
  const std::string trimmed = vb::trim(answer);
  int matches = 0;
  // Each matching line counts, so an answer can score more than 1.
  for (const std::string& line : keyLines(key)) matches += keyLineMatches(trimmed, line);
  return matches;
}

std::vector<std::string> readableAnswers(std::string_view keyLine) {
  const std::string line = vb::trim(keyLine);
  if (line.empty() || line.rfind("#HIDDEN", 0) == 0) return {};
  std::vector<std::string> answers;
  const std::string rest = vb::trim(line.substr(1));
  switch (line[0]) {
    case '*':
      for (const std::string& item : vb::split(rest, "*"))
        if (!vb::trim(item).empty()) answers.push_back(vb::trim(item));
      break;
    case '!':
    case '@':
    case '$':
    case '&':
    case '^':
      if (!rest.empty()) answers.push_back(rest);
      break;
    default:
      answers.push_back(line);
  }
  return answers;
}

std::string readableKey(std::string_view key) {
  std::string out;
  for (const std::string& line : keyLines(key)) {
    const std::vector<std::string> answers = readableAnswers(line);
    if (answers.empty()) continue;
    // For the key lines "*red*blue" and "!Paris" the result is "red or blue", CR LF, "Paris".
    if (!out.empty()) out += "\r\n";
    for (size_t i = 0; i < answers.size(); ++i) out += (i ? " or " : "") + answers[i];
  }
  return out;
}

std::string firstReadableAnswer(std::string_view key) {
  for (const std::string& line : keyLines(key)) {
    const std::vector<std::string> answers = readableAnswers(line);
    if (!answers.empty()) return answers.front();
  }
  return {};
}

double contribution(const AnswerRecord& r) {
  switch (r.status) {
    case AnswerStatus::Correct:
      return r.points;
    case AnswerStatus::Partial:
      // A partial answer with no stored partial value gets factor 0.
      return static_cast<double>(r.points) * partialFactor(r.partialValue.value_or(""));
    default:
      return 0;
  }
}

void RunningScore::reset(size_t questionCount) {
  // Slot 0 of each array is a fixed zero, so prefix_[from - 1] is valid when from is 1.
  contribution_.assign(questionCount + 1, 0.0);
  prefix_.assign(questionCount + 1, 0.0f);
  lastCounting_ = 0;
}

void RunningScore::set(size_t index, double value) {
  const size_t i = index + 1;
  if (i >= contribution_.size()) return;
  contribution_[i] = value;
  // Past the last counting question every partial sum equals the one before it, so only the
  // stretch from i (or from the old last one, when i lies beyond it) to the new last counting
  // question is added again.
  const size_t oldLast = lastCounting_;
  size_t last = oldLast;
  if (value != 0 && i > last) last = i;
  if (value == 0 && i == last)
    while (last > 0 && contribution_[last] == 0) --last;
  // When i lies past the old last counting question, the sums between were never refreshed, so
  // summing restarts after prefix_[oldLast], the last one known current.
  const size_t from = std::min(i, oldLast + 1);
  // Five questions: question 1 set to 10 gives prefix[1] = 10; question 4 set to 5 refills
  // prefix[2..4] as 10, 10, 15; question 4 back to 0 moves last to 1, refills nothing, and total
  // is 10.
  if (from <= last) {
    float sum = prefix_[from - 1];
    for (size_t k = from; k <= last; ++k) {
      sum = static_cast<float>(static_cast<double>(sum) + contribution_[k]);
      prefix_[k] = sum;
    }
  }
  lastCounting_ = last;
}

long long shownScore(float runningScore, bool allCorrect, long long totalPoints) {
  const long long shown = static_cast<long long>(std::floor(static_cast<double>(runningScore)));
  // A total of 999.99 with every answer correct shows 1000; one that floors to 0 stays 0.
  if (allCorrect && shown != 0) return totalPoints;
  return shown;
}

std::string scoreText(long long shown, long long totalPoints) {
  return "Score: " + std::to_string(shown) + "/" + std::to_string(totalPoints);
}

int scoreBarWidth(long long shown, long long totalPoints) {
  if (totalPoints == 0) return 0;
  // Shown 850 of 1000 gives 1130.5, rounded half to even to 1130.
  return static_cast<int>(vb::roundHalfEvenToInt(static_cast<double>(shown) * 1330.0 / static_cast<double>(totalPoints)));
}

std::string singleText(float value) {
  char buf[32];
  // %.7g first rounds to seven significant digits, so 1000/3 as a float becomes 333.3333 before it
  // is formatted.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  const std::string text = vb::numberText(std::strtod(buf, nullptr));
  return value >= 0 ? " " + text : text;
}

std::vector<size_t> onScoreBlocks(const std::vector<std::string>& scriptLines, float runningScore) {
  std::vector<size_t> hits;
  for (size_t i = 0; i < scriptLines.size(); ++i) {
    const std::string& line = scriptLines[i];
    // Only lines whose first seven characters, lower-cased and trimmed, read onscore qualify; the
    // 8th character is not read.
    if (vb::trim(vb::lcase(vb::left(line, 7))) != "onscore") continue;
    const std::string op = vb::mid(line, 9, 1);
    const double number = vb::val(vb::mid(line, 10));
    // "onscore >500" tests score > 500; for = the number is cut to single precision first, and any
    // other operator never holds.
    const bool holds = op == "=" ? runningScore == static_cast<float>(number)
                       : op == ">" ? static_cast<double>(runningScore) > number
                       : op == "<" ? static_cast<double>(runningScore) < number
                                   : false;
    if (holds) hits.push_back(i);
  }
  return hits;
}

}  // namespace quiz::grading
