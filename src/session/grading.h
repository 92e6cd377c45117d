#pragma once
// The scoring rules: point values by weight level, grading of choice and typed answers, partial
// credit, the running score (single precision, summed in question order) and the score texts.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "session/answer_record.h"

namespace quiz::grading {

// Factor of a weight level (500 .. 2000 for 1 .. 9; 0 for level 0).
int weightFactor(int level);

// Share of a question's points for a partial-credit level text: "1".."6" give 0.2, 0.33, 0.5,
// 0.66, 0.75 and 1; anything else 0.
double partialFactor(std::string_view partialValue);

// The header's total points as a whole number; 0 or empty means 1000.
long long effectiveTotalPoints(std::string_view totalPointsText);

// Point value of each weight level 0..9 for a sitting whose questions have these levels.
// All scored questions together are worth total points.
std::array<float, 10> pointValues(long long totalPoints, const std::vector<int>& levels);

// Correct when every correct option and nothing else is ticked; incorrect when a wrong option is
// ticked or no correct one; partial otherwise.
AnswerStatus gradeChoices(const std::array<std::string, 8>& correctFlags, const std::array<bool, 8>& ticked);

// Whether the trimmed answer matches one trimmed key line (prefixes ! @ $ & * ^).
bool keyLineMatches(std::string_view answer, std::string_view line);
// Number of lines of the key (choice A) that the answer matches; 0 = incorrect.
int typedAnswerMatches(std::string_view answer, std::string_view key);

// The key as a student reads it, which is never the key's own syntax: the answers one key line
// accepts, without the character that says how it is matched (a "*" line gives each of its
// items); nothing for an empty line, a line of the marker alone or the "#HIDDEN" line.
std::vector<std::string> readableAnswers(std::string_view keyLine);
// The whole key so: one line for each key line that gives answers, a "*" line's answers joined
// by " or ", lines joined by CR LF. Scripts, documents and the log keep the key as stored.
std::string readableKey(std::string_view key);
// The first answer the key accepts as a student would type it ("" when it gives none).
std::string firstReadableAnswer(std::string_view key);

// What one answer adds to the running score.
double contribution(const AnswerRecord& r);

// The running score: the single-precision sum of every answer's contribution in question order.
// Changing one answer re-adds only the stretch from that question to the last one that counts, so
// answering every question in turn costs constant time per answer and the sum is always the same
// as adding all questions afresh.
class RunningScore {
 public:
  void reset(size_t questionCount);
  // index is 0-based.
  void set(size_t index, double contribution);
  float total() const { return lastCounting_ ? prefix_[lastCounting_] : 0.0f; }

 private:
  std::vector<double> contribution_;  // [1..N]
  std::vector<float> prefix_;         // [0..N]: sum of 1..i
  size_t lastCounting_ = 0;           // highest i whose contribution is not 0
};

// The whole-number score shown: rounded down; a sitting with every answer correct shows the total.
long long shownScore(float runningScore, bool allCorrect, long long totalPoints);
// "Score: 850/1000".
std::string scoreText(long long shown, long long totalPoints);
// Width of the score bar (twips) inside its 1365-twip outline.
int scoreBarWidth(long long shown, long long totalPoints);

// A single-precision value as the platform's default number text: seven significant digits and a
// leading blank when not negative (" 850", " 333.3333", "-2.5").
std::string singleText(float value);

// Indexes (0-based) of the test script's "onscore" header lines whose condition holds for the
// score: operator in the 9th character (=, > or <), number from the 10th.
std::vector<size_t> onScoreBlocks(const std::vector<std::string>& scriptLines, float runningScore);

}  // namespace quiz::grading
