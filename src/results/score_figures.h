#pragma once
// The score window's figures: the score and passing-score lines, the two bars and the verdicts.
#include <string>

namespace quiz::results {

struct ScoreFigures {
  float score = 0;           // the running score
  long long wholeScore = 0;  // the shown score: rounded down; a perfect sitting shows the total
  std::string passingScore;  // deciphered header texts
  std::string maxScore;

  // The score the verdicts and the bar use: the running score, or the shown whole score when the
  // perfect-sitting rule lifted it (three thirds of 1000 sum to 999.99994 in single precision).
  double exactScore() const;
  double passing() const;
  // The total points; 0 or empty means 1000.
  long long maximum() const;
  // The score equals the maximum score.
  bool allCorrect() const;
};

// "PASS" unless the score rounded down is less than the passing score (lblGrade).
std::string gradeLabel(const ScoreFigures& f);
// "PASS" unless the score itself is less than the passing score (the summary report).
std::string reportGrade(const ScoreFigures& f);

// Bar width in twips: value × 4.5 × f, f = 1 on the 1000-point scale, else 1000 ÷ maximum score
// rounded to a whole number. So a full score fills the 4500-twip frame.
int barWidth(double value, const ScoreFigures& f);

// "Your Score          850" and "Passing score     700".
std::string myScoreLine(const ScoreFigures& f);
std::string passingScoreLine(const ScoreFigures& f);
// "Test Results :  " and the student name ("Student" when empty).
std::string resultHeaderLine(const std::string& studentName);
// "Date :  ", the date, twelve blanks, "Elapsed Time :  ", the elapsed time.
std::string infoLine(const std::string& date, const std::string& elapsed);

}  // namespace quiz::results
