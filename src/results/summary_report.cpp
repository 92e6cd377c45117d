#include "results/summary_report.h"

#include <unordered_map>

#include "common/vbtext.h"
#include "session/grading.h"

namespace quiz::results {

namespace {

constexpr const char* kCrLf = "\r\n";

void tell(const ReportProgress& progress, const std::string& text) {
  if (progress) progress(text);
}

void appendMissed(std::string& out, Sitting& sitting, int n) {
  const QuestionRecord& q = sitting.question(n);
  const AnswerRecord& a = sitting.answer(n);
  const bool typed = isTypedKind(q);
  out += std::to_string(n) + ") " + sitting.resolved(q.text) + kCrLf + kCrLf;
  if (!typed)
    for (size_t i = 0; i < q.options.size(); ++i)
      if (!q.options[i].empty()) out += "(" + letter(i) + ") " + q.options[i] + kCrLf;
  out += std::string(kCrLf) + "You chose : ";
  if (typed) {
    out += "\"" + typedAnswerStoringDefault(sitting, n) + "\"";
    out += std::string(kCrLf) + "Correct Choice : \"" + grading::readableKey(keyWithoutHidden(q.options[0])) + "\"";
  } else {
    out += chosenLetters(a) + "\tCorrect Choices : " + correctLetters(q);
  }
  out += kCrLf;
  const std::string explanation = sitting.resolved(q.explanation);
  if (!explanation.empty()) out += kCrLf + explanation + kCrLf;
  out += kCrLf;
}

}  // namespace

std::vector<CategoryTally> tallyCategories(const Sitting& sitting) {
  std::vector<CategoryTally> tallies;
  std::unordered_map<std::string, size_t> index;
  for (int n = 1; n <= sitting.count(); ++n) {
    std::string name = vb::trim(sitting.question(n).category);
    auto [it, added] = index.try_emplace(name, tallies.size());
    if (added) tallies.push_back({std::move(name), 0, 0, 0});
    CategoryTally& t = tallies[it->second];
    const AnswerRecord& a = sitting.answer(n);
    ++t.total;
    if (isCorrect(a)) ++t.correct;
    t.points += questionPoints(a);
  }
  return tallies;
}

SummaryReport buildSummaryReport(Sitting& sitting, const std::string& testName, const ScoreFigures& figures,
                                 const std::string& customText, const ReportProgress& progress) {
  SummaryReport report;
  if (!customText.empty()) {
    report.text = customText;
    return report;
  }
  const int count = sitting.count();
  std::string& out = report.text;
  out += testName + kCrLf + kCrLf;
  out += "Questions: \t" + std::to_string(count) + kCrLf;
  out += "Passing Score: \t" + figures.passingScore + kCrLf;
  out += "Your Score: \t" + std::to_string(static_cast<long long>(figures.exactScore())) + kCrLf;
  out += "Grade: \t\t" + reportGrade(figures) + kCrLf + kCrLf;
  out += std::string("Score Results by Category:") + kCrLf;

  if (count > 0) {
    tell(progress, "Gathering Report Data ...");
    tell(progress, "Calculating Category Statistics");
    report.categories = tallyCategories(sitting);
  }
  for (const CategoryTally& t : report.categories)
    out += t.name + "\t\t" + std::to_string(t.correct) + " of " + std::to_string(t.total) + " correct. (" +
           wholePoints(t.points) + " points)" + kCrLf;
  out += kCrLf;

  if (figures.allCorrect())
    out += "You answered all questions correctly.";
  else
    out += std::string("Here are the questions you answered incorrectly.") + kCrLf + kCrLf;

  const std::string ofCount = " of " + std::to_string(count);
  for (int n = 1; n <= count; ++n) {
    if (isMissed(sitting.question(n), sitting.answer(n))) appendMissed(out, sitting, n);
    tell(progress, "Generating Report: " + std::to_string(n) + ofCount);
  }
  return report;
}

}  // namespace quiz::results
