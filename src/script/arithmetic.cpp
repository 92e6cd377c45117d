/*
 * Implements the accumulator arithmetic and the if comparisons. accumulate splits a substituted
 * text at blanks and feeds each number to applyOperator with the last operator seen.
 * numberTextInto and numberTextFast write a double as text, with quick paths for whole numbers,
 * and numberReadSlow turns a number into text and reads it back. splitCondition cuts an if
 * condition into an operator and two sides, which compareTexts or compareNumbers then judge.
 */
#include "script/arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/vbtext.h"

namespace quiz::script {

// result starts as the accumulator, so an operator character outside the five leaves the value
// unchanged. The finiteness check still applies to it.
bool applyOperator(char op, double& accumulator, double number, std::string& problem) {
  double result = accumulator;
  switch (op) {
    case '+': result = accumulator + number; break;
    case '-': result = accumulator - number; break;
    case '*': result = accumulator * number; break;
    case '/':
      if (number == 0) {
        problem = "Division by zero.";
        return false;
      }
      result = accumulator / number;
      break;
    case '\\': {
      const double a = vb::roundHalfEven(accumulator);
      const double b = vb::roundHalfEven(number);
      if (b == 0) {
        problem = "Division by zero.";
        return false;
      }
      if (std::fabs(a) < 9e18 && std::fabs(b) < 9e18) {
        const auto q = static_cast<long long>(a) / static_cast<long long>(b);
        result = static_cast<double>(q);
      } else {
        result = std::trunc(a / b);
      }
      break;
    }
    default: break;
  }
  // This test also catches overflow from +, -, * and /, such as 1e308 * 10. The accumulator is
  // only written after it passes.
  if (!std::isfinite(result)) {
    problem = "The result of the calculation is out of range.";
    return false;
  }
  accumulator = result;
  return true;
}

// Traced on "2 + 3 * 4": 0 + 2 = 2, then 2 + 3 = 5, then 5 * 4 = 20. A one-character operator
// token only switches op, while "-5" is read as a number through vb::val. Doubled blanks give
// empty tokens, which are skipped. An empty text leaves the result at 0.
bool accumulate(std::string_view text, double& result, std::string& problem) {
  double acc = 0;
  char op = '+';
  size_t i = 0;
  // The bound includes text.size(), so the last token, which has no blank after it, is still read.
  while (i <= text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view token = text.substr(i, end - i);
    if (token.size() == 1 && (token[0] == '+' || token[0] == '-' || token[0] == '*' || token[0] == '/' || token[0] == '\\')) {
      op = token[0];
    } else if (!token.empty()) {
      if (!applyOperator(op, acc, vb::val(token), problem)) return false;
    }
    // When end is text.size(), i becomes size + 1, and that ends the loop.
    i = end + 1;
  }
  result = acc;
  return true;
}

std::string numberTextFast(double x) {
  char buffer[kNumberTextSize];
  // The view points into the local buffer, so it is copied into a string before the buffer goes
  // out of scope.
  return std::string(numberTextInto(x, buffer));
}

std::string_view numberTextInto(double x, char (&buffer)[kNumberTextSize]) {
  // Counters and small whole numbers, the usual case: their digits written back to front.
  if (x >= 0 && x < 1e9 && x == static_cast<double>(static_cast<uint32_t>(x))) {
    auto n = static_cast<uint32_t>(x);
    char* end = buffer + kNumberTextSize;
    char* p = end;
    do {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    return std::string_view(p, static_cast<size_t>(end - p));
  }
  // Other whole numbers below 1e15 in magnitude, negatives included, are written by to_chars at
  // the buffer's front. At most 16 characters are needed, well inside the 32-character buffer.
  if (x == std::trunc(x) && std::fabs(x) < 1e15) {
    const auto r = std::to_chars(buffer, buffer + kNumberTextSize, static_cast<long long>(x));
    return std::string_view(buffer, static_cast<size_t>(r.ptr - buffer));
  }
  // Fractions and very large numbers take the general number text, cut to the buffer size if
  // longer.
  const std::string text = vb::numberText(x);  // at most 15 digits, sign, point and exponent
  const size_t n = std::min(text.size(), kNumberTextSize);
  text.copy(buffer, n);
  return std::string_view(buffer, n);
}

// Whole numbers below 1e15 come back unchanged. Other numbers pass through their number text and
// val, so any digits that text does not show are dropped.
double numberReadSlow(double x) {
  if (x == std::trunc(x) && std::fabs(x) < 1e15) return x;
  return vb::val(vb::numberText(x));
}

ConditionParts splitCondition(std::string_view condition) {
  static constexpr std::pair<std::string_view, CompareOp> kOperators[] = {
      {" = ", CompareOp::Equal},     {" >= ", CompareOp::GreaterEqual}, {" <= ", CompareOp::LessEqual},
      {" ! ", CompareOp::Not},       {" > ", CompareOp::Greater},       {" < ", CompareOp::Less},
      {" <> ", CompareOp::Different}, {" != ", CompareOp::NotEqual},    {" == ", CompareOp::DoubleEqual},
  };
  ConditionParts parts;
  // Operators are tried in the table's order, not by where they stand in the text. So "a = b > c"
  // splits at " = ". When none is found, op stays None and both sides stay empty.
  for (const auto& [text, op] : kOperators) {
    const size_t at = condition.find(text);
    if (at == std::string_view::npos) continue;
    parts.op = op;
    parts.left = std::string(condition.substr(0, at));
    const size_t start = at + text.size();
    // The right side ends at a second occurrence of the same operator, so "a = b = c" gives left
    // "a" and right "b".
    const size_t next = condition.find(text, start);
    parts.right = std::string(condition.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
    break;
  }
  return parts;
}

bool isNumericCompare(CompareOp op) {
  return op == CompareOp::GreaterEqual || op == CompareOp::LessEqual || op == CompareOp::Greater || op == CompareOp::Less;
}

namespace {
bool equalRule(std::string_view left, std::string_view right) {
  // A right side starting with "^" is a pattern, matched by vb::like against the trimmed left
  // side. Otherwise the trimmed texts must be exactly equal.
  if (!right.empty() && right[0] == '^') return vb::like(vb::trim(left), vb::trim(right.substr(1)));
  return vb::trim(left) == vb::trim(right);
}
}  // namespace

bool compareTexts(CompareOp op, std::string_view left, std::string_view right) {
  switch (op) {
    case CompareOp::Equal:
    case CompareOp::DoubleEqual: return equalRule(left, right);
    case CompareOp::Not:
    case CompareOp::Different:
    case CompareOp::NotEqual: return !equalRule(left, right);
    case CompareOp::None: return false;
    // The ordering operators compare the leading numbers of the sides, so "10abc" > "9" is true
    // (10 > 9).
    default: return compareNumbers(op, vb::val(left), vb::val(right));
  }
}

bool compareNumbers(CompareOp op, double left, double right) {
  switch (op) {
    case CompareOp::GreaterEqual: return left >= right;
    case CompareOp::LessEqual: return left <= right;
    case CompareOp::Greater: return left > right;
    case CompareOp::Less: return left < right;
    default: return false;
  }
}

}  // namespace quiz::script
