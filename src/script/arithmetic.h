#pragma once
// The numeric assignment's accumulator arithmetic and the if conditions' comparisons.
#include <string>
#include <string_view>

namespace quiz::script {

// One step of the accumulator: "+", "-", "*", "/" (fractional) or "\" (both sides rounded half
// to even, quotient truncated toward zero). false with a problem text for a division by zero or
// a result out of range; the accumulator is then unchanged.
bool applyOperator(char op, double& accumulator, double number, std::string& problem);

// The whole evaluation of a substituted text: tokens at blanks, operators switch, numbers (their
// leading numeric part) combine; no precedence ("2 + 3 * 4" is 20), the operator stays ("2 3" is 5).
bool accumulate(std::string_view text, double& result, std::string& problem);

// The general number text, with a quick path for whole numbers.
std::string numberTextFast(double x);
// The same written into a caller's buffer (no allocation for whole numbers).
inline constexpr size_t kNumberTextSize = 32;
std::string_view numberTextInto(double x, char (&buffer)[kNumberTextSize]);
// The number that the number text of x reads back as (x itself for whole numbers below 1E+15).
double numberReadSlow(double x);
inline double numberRead(double x) {
  if (x == static_cast<double>(static_cast<long long>(x)) && x < 1e15 && x > -1e15) return x;
  return numberReadSlow(x);
}

enum class CompareOp { None, Equal, GreaterEqual, LessEqual, Not, Greater, Less, Different, NotEqual, DoubleEqual };

// The first operator of the preference list (" = ", " >= ", " <= ", " ! ", " > ", " < ", " <> ",
// " != ", " == ") found in the condition, and the text before it and between it and a further one.
struct ConditionParts {
  CompareOp op = CompareOp::None;
  std::string left, right;
};
ConditionParts splitCondition(std::string_view condition);
bool isNumericCompare(CompareOp op);

// Truth of substituted sides: "=" and "==" compare trimmed texts exactly, or match a "^" pattern;
// ">", "<", ">=", "<=" compare leading numbers; "!", "!=", "<>" negate the "=" rule.
bool compareTexts(CompareOp op, std::string_view left, std::string_view right);
bool compareNumbers(CompareOp op, double left, double right);

}  // namespace quiz::script
