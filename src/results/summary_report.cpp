/*
 * Builds the plain-text summary report for a sitting: the score lines, one line per category from
 * tallyCategories, then each missed question through appendMissed. buildSummaryReport writes
 * straight into report.text. Before the long missed-question section it reserves room using
 * missedListSize's estimate, so the string grows once. A non-empty custom text returns at once as
 * the whole report and leaves categories empty. Progress texts go through tell, which skips an
 * empty callback.
 */
#include "results/summary_report.h"

#include <unordered_map>

#include "common/memory_prefault.h"
#include "common/vbtext.h"
#include "session/grading.h"

namespace quiz::results {

namespace {

// Every report line ends in CR LF. The score window's grid view turns these into single line
// breaks before it splits the text.
constexpr const char* kCrLf = "\r\n";

// The progress callback is optional (buildSummaryReport defaults it to empty), so every call
// checks it first.
void tell(const ReportProgress& progress, const std::string& text) {
  if (progress) progress(text);
}

// n is 1-based. The output is the number and resolved text, then the lettered options unless the
// question is typed, then the student's answer beside the correct one, then the explanation. For a
// typed question, the correct answer is option 0 with its hidden part removed, made readable by
// grading.
void appendMissed(std::string& out, Sitting& sitting, int n) {
  const QuestionRecord& q = sitting.question(n);
  const AnswerRecord& a = sitting.answer(n);
  const bool typed = isTypedKind(q);
  // Appended piece by piece: the report of a long sitting runs to megabytes.
  out.append(std::to_string(n)).append(") ").append(sitting.resolved(q.text)).append(kCrLf).append(kCrLf);
  // An empty option is skipped, but letter(i) follows the position, so the options after a gap
  // keep their own letters.
  if (!typed)
    for (size_t i = 0; i < q.options.size(); ++i)
      if (!q.options[i].empty()) out.append("(").append(letter(i)).append(") ").append(q.options[i]).append(kCrLf);
  out.append(kCrLf).append("You chose : ");
  if (typed) {
    out.append("\"").append(typedAnswerStoringDefault(sitting, n)).append("\"");
    out.append(kCrLf).append("Correct Choice : \"").append(grading::readableKey(keyWithoutHidden(q.options[0]))).append("\"");
  } else {
    // The tab between the chosen and correct letters makes the score window show them as two grid
    // columns.
    out.append(chosenLetters(a)).append("\tCorrect Choices : ").append(correctLetters(q));
  }
  out.append(kCrLf);
  const std::string explanation = sitting.resolved(q.explanation);
  // The blank lines around the explanation appear only when it resolves to non-empty text.
  if (!explanation.empty()) out.append(kCrLf).append(explanation).append(kCrLf);
  out.append(kCrLf);
}

// About the length of the missed-question list, so that the report grows once.
size_t missedListSize(const Sitting& sitting) {
  // Example: a missed question with 200 bytes of text, 50 bytes of explanation and four 20-byte
  // options adds 96 + 200 + 50 + 4 × 28 = 458. The fixed 96 and 8 allow for numbering, labels and
  // line breaks. Resolved text can differ in length from the raw fields.
  size_t size = 0;
  for (int n = 1; n <= sitting.count(); ++n) {
    const QuestionRecord& q = sitting.question(n);
    if (!isMissed(q, sitting.answer(n))) continue;
    size += 96 + q.text.size() + q.explanation.size();
    for (const std::string& option : q.options) size += option.size() + 8;
  }
  return size;
}

}  // namespace

std::vector<CategoryTally> tallyCategories(const Sitting& sitting) {
  std::vector<CategoryTally> tallies;
  std::unordered_map<std::string, size_t> index;
  for (int n = 1; n <= sitting.count(); ++n) {
    std::string name = vb::trim(sitting.question(n).category);
    // try_emplace inserts only for a new name, using tallies.size() as the index of the tally
    // pushed just after. A repeated name finds its existing index, so the vector keeps
    // first-appearance order, and names that differ only in surrounding spaces merge.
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
  // The cast truncates toward zero, so 87.9 shows as 87.
  out += "Your Score: \t" + std::to_string(static_cast<long long>(figures.exactScore())) + kCrLf;
  out += "Grade: \t\t" + reportGrade(figures) + kCrLf + kCrLf;
  out += std::string("Score Results by Category:") + kCrLf;

  // With no questions no tally is made, and the category section is only its heading.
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

  // The reserve is for the final size: the text so far plus the estimated missed list.
  memory::reserveMapped(out, out.size() + missedListSize(sitting));
  const std::string ofCount = " of " + std::to_string(count);
  for (int n = 1; n <= count; ++n) {
    if (isMissed(sitting.question(n), sitting.answer(n))) appendMissed(out, sitting, n);
    // Progress is sent for every question, missed or not. The score window's callback throttles
    // these per-question texts.
    tell(progress, "Generating Report: " + std::to_string(n) + ofCount);
  }
  return report;
}

}  // namespace quiz::results
