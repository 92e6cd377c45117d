/*
 * Derives what each question record implies: its weight level, its number of "1" correct flags,
 * the instruction above the controls, how many boxes must be ticked, and the correct-answer text
 * for feedback. promptText and requiredSelections both count correct flags and read the best-N
 * flag. correctAnswersText uses keyWithoutHidden to shorten a typed key.
 */
#include "session/question_rules.h"

#include "common/vbtext.h"
#include "session/grading.h"

namespace quiz::rules {

namespace {
constexpr const char* kCrLf = "\r\n";
}

bool isTypedAnswer(const QuestionRecord& q) { return q.kind == kTypedAnswerKind; }

int weightLevel(std::string_view weightText) {
  const double v = vb::val(weightText);
  // The range is checked before rounding, so "9.4" gives 9 and "9.5" gives 0. Rounding is
  // half-even, so "2.5" gives 2.
  if (v < 0 || v > 9) return 0;
  return static_cast<int>(vb::roundHalfEvenToInt(v));
}

int correctCount(const QuestionRecord& q) {
  int n = 0;
  for (const std::string& flag : q.correct) n += flag == "1";
  return n;
}

std::string promptText(const QuestionRecord& q, const std::string& bestNFlag) {
  if (weightLevel(q.weight) == 0) return {};
  if (isTypedAnswer(q)) return "Enter the correct answer.";
  const int j = correctCount(q);
  if (j == 1) return "Mark the best choice.";
  if (bestNFlag == "1") return "Mark the best " + std::to_string(j) + " choices.";
  return "Mark all correct choices.";
}

int requiredSelections(const QuestionRecord& q, const std::string& bestNFlag) {
  if (q.kind == kSingleChoiceKind) return 1;
  const int j = correctCount(q);
  // With several correct flags, best-N "0" allows any number of ticks. For three flags, "0" gives
  // 0 and "1" gives 3.
  if (j > 1 && bestNFlag == "0") return 0;
  return j;
}

std::string correctAnswersText(const QuestionRecord& q, bool hideHidden) {
  if (isTypedAnswer(q))
    return "\"" + grading::readableKey(hideHidden ? keyWithoutHidden(q.options[0]) : q.options[0]) + "\"" + kCrLf;
  std::string out;
  for (size_t i = 0; i < q.options.size(); ++i)
    if (q.correct[i] == "1") out += "(" + std::string(1, static_cast<char>('A' + i)) + ") " + q.options[i] + kCrLf;
  return out;
}

std::string keyWithoutHidden(std::string_view key) {
  const size_t p = vb::inStr(key, "#HIDDEN");
  // The position is 1-based and 0 when absent. For "abcde#HIDDEN", p = 6 keeps "abc" and drops the
  // two characters before the marker.
  if (p == 0) return std::string(key);
  return p <= 3 ? std::string() : std::string(key.substr(0, p - 3));
}

std::string joinedAnswer(const std::vector<std::string>& visibleTexts) {
  std::string joined;
  for (const std::string& text : visibleTexts) joined += vb::trim(text) + ",";
  // Removes only the trailing comma, so {" a ", "b"} gives "a,b" and an empty list gives "".
  if (!joined.empty()) joined.pop_back();
  return vb::trim(joined);
}

}  // namespace quiz::rules
