/*
 * Turns a sitting's running score, shown whole score and header texts into the score window's
 * verdicts, bar widths and text lines. Every figure goes through exactScore and maximum, so the
 * verdicts and the bars agree with each other.
 */
#include "results/score_figures.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"
#include "session/grading.h"

namespace quiz::results {

double ScoreFigures::exactScore() const {
  return std::max(static_cast<double>(score), static_cast<double>(wholeScore));
}

double ScoreFigures::passing() const { return vb::val(passingScore); }

long long ScoreFigures::maximum() const { return grading::effectiveTotalPoints(maxScore); }

bool ScoreFigures::allCorrect() const { return exactScore() == static_cast<double>(maximum()); }

std::string gradeLabel(const ScoreFigures& f) {
  // Rounding down first matters only when the passing score is not whole: passing 699.5 with a
  // score of 699.7 gives FAIL here but PASS in reportGrade.
  return std::floor(f.exactScore()) < f.passing() ? "FAIL" : "PASS";
}

std::string reportGrade(const ScoreFigures& f) { return f.exactScore() < f.passing() ? "FAIL" : "PASS"; }

int barWidth(double value, const ScoreFigures& f) {
  const long long max = f.maximum();
  // With maximum 300 the factor is 1000 ÷ 300 = 3.33, rounded to 3, so a full 300 draws 300 × 4.5
  // × 3 = 4050 twips.
  const double factor = max == 1000 ? 1.0 : vb::roundHalfEven(1000.0 / static_cast<double>(max));
  const double width = value * 4.5 * factor;
  // Zero, negative and NaN widths all give 0.
  if (!(width > 0)) return 0;
  return static_cast<int>(std::min(vb::roundHalfEven(width), 1e9));
}

std::string myScoreLine(const ScoreFigures& f) {
  return "Your Score          " + std::to_string(static_cast<long long>(std::floor(f.exactScore())));
}

std::string passingScoreLine(const ScoreFigures& f) { return "Passing score     " + f.passingScore; }

std::string resultHeaderLine(const std::string& studentName) {
  return "Test Results :  " + (studentName.empty() ? std::string("Student") : studentName);
}

std::string infoLine(const std::string& date, const std::string& elapsed) {
  return "Date :  " + date + "            Elapsed Time :  " + elapsed;
}

}  // namespace quiz::results
