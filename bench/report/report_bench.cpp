// Builds a sitting of 1,000 and of 5,000 questions spread over 100 categories in a temporary test
// folder, then times what the score window does with it: read every question record once and
// build the summary report (categories, category lines, missed questions). Prints the time per
// question of both and their ratio, which stays near 1 when nothing is reread per category.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/host.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "results/sitting.h"
#include "results/summary_report.h"
#include "support/fakes.h"

namespace {

using namespace quiz;

// n % 100 puts n = 100 in "Category number 0", so any count of 100 or more fills all 100
// categories. timeReport checks for exactly that number.
constexpr int kCategories = 100;

QuestionRecord question(int n) {
  QuestionRecord q;
  q.id = "R" + std::to_string(n);
  q.category = "Category number " + std::to_string(n % kCategories);
  q.text = "Question text number " + std::to_string(n) + " with a few more words to make it look like a question.";
  q.weight = std::to_string(1 + n % 9);
  q.partialCredit = "3";
  q.exhibit = "NONE";
  q.explanation = "An explanation of the answer, a sentence or two long, as authors write them.";
  // Every fifth question is kind "3" with a single multi-line option. The rest are kind "1" with
  // five options, of which option 0 is the only correct one.
  if (n % 5 == 0) {
    q.kind = "3";
    q.options[0] = "Paris\r\n#HIDDEN\r\n@france";
  } else {
    q.kind = "1";
    for (size_t i = 0; i < 5; ++i) {
      q.options[i] = "Option text " + std::to_string(i) + " of question " + std::to_string(n);
      q.correct[i] = i == 0 ? "1" : "0";
    }
  }
  return q;
}

std::vector<AnswerRecord> answers(int count) {
  std::vector<AnswerRecord> out(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    AnswerRecord& a = out[static_cast<size_t>(i)];
    // Each answer is worth 1000 / count points, so the total is 1,000 at either size: 1.0 each for
    // 1,000 questions and 0.2 each for 5,000.
    a.points = 1000.0f / static_cast<float>(count);
    // The multiple-of-3 test comes first. So i = 0 and i = 21 are Incorrect, i = 7 is Partial, and
    // i = 1 is Correct.
    a.status = i % 3 == 0 ? AnswerStatus::Incorrect : i % 7 == 0 ? AnswerStatus::Partial : AnswerStatus::Correct;
    a.partialValue = "3";
    a.choices[static_cast<size_t>(i % 5)] = true;
  }
  return out;
}

void writeFolder(const std::filesystem::path& folder, int count) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string bank;
  // Reserving count times the question record length lets the loop append without regrowing when
  // each encoded record has that length. The whole bank then goes out in one fwrite.
  bank.reserve(static_cast<size_t>(count) * layout::question::kLength);
  for (int n = 1; n <= count; ++n) bank += *encodeQuestion(question(n));
  std::FILE* f = std::fopen((folder / "qzqd.dat").string().c_str(), "wb");
  if (!f || std::fwrite(bank.data(), 1, bank.size(), f) != bank.size()) {
    std::fprintf(stderr, "cannot write the question file\n");
    std::exit(2);
  }
  std::fclose(f);
}

// Seconds for reading the sitting and building its report; the best of a few runs.
double timeReport(const std::filesystem::path& folder, int count) {
  // The folder is rebuilt for each size, and only qzqd.dat is written into it.
  writeFolder(folder, count);
  testing::FakePrompts prompts = testing::quietPrompts(true, std::nullopt);
  double best = 1e9;
  size_t length = 0;
  for (int run = 0; run < 3; ++run) {
    // The answers are built before the clock starts, so only the loading, the sitting and the
    // report are timed.
    std::vector<AnswerRecord> a = answers(count);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<QuestionRecord> questions =
        results::loadSittingQuestions(prompts, folder.string() + "/", results::kConnectionRetry);
    results::Sitting sitting(questions, a);
    results::ScoreFigures figures{600, 600, "700", "1000"};
    const results::SummaryReport report = results::buildSummaryReport(sitting, "Benchmark", figures, "");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
    length = report.text.size();
    // The category count is checked on every run, not just the best one.
    if (report.categories.size() != kCategories) {
      std::fprintf(stderr, "expected %d categories, got %zu\n", kCategories, report.categories.size());
      std::exit(2);
    }
  }
  std::printf("%d questions: %.3f ms, %.2f us per question, report of %zu characters\n", count, best * 1e3,
              best * 1e6 / count, length);
  // Returning seconds per question makes the 1,000 and 5,000 results directly comparable.
  return best / count;
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / ("report_bench_" + std::to_string(getpid()));
  const double small = timeReport(folder, 1000);
  const double large = timeReport(folder, 5000);
  std::filesystem::remove_all(folder);
  // The ratio is the large sitting's time per question over the small one's. For example, 2.6 µs
  // against 2.4 µs gives 1.08. The goal is only printed, and the exit code is always 0.
  std::printf("report ratio %.2f goal 1.2\n", large / small);
  return 0;
}
