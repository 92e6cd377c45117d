// Answers every question of a large sitting through TestSession (with a host that does nothing),
// ends it (result log, ENTERPRISE write-back, restore) and prints the time per question for a
// 1,000- and a 5,000-question sitting. Their ratio stays near 1 when nothing is rescanned per
// question.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "common/host.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/test_records.h"
#include "session/test_session.h"
#include "support/fakes.h"

namespace {

using namespace quiz;

class QuietHost : public SessionHost {
 public:
  std::vector<std::string> lines = {"onscore > 100000", "end onscore"};
  void applyAppearance() override {}
  void showWindow() override {}
  void drawQuestion() override {}
  void runViewStep() override {}
  void runBlock(const std::string&) override {}
  bool runQuestionBlock(const std::string&) override { return false; }
  const std::vector<std::string>& testScriptLines() override { return lines; }
  void runScriptLinesAt(size_t, const std::string&) override {}
  void showFeedback(const std::string&, bool) override {}
  ReviewChoice showMarkedQuestions(MarkedListForm, const std::vector<MarkedRow>&) override {
    return ReviewChoice::endTest();
  }
  void showScoreReport() override {}
  std::string timeOfDayText() override { return "10:15 AM"; }
  void setBusy(bool) override {}
};

QuestionRecord question(int n) {
  QuestionRecord q;
  q.id = "B" + std::to_string(n);
  q.category = "Category " + std::to_string(n % 7);
  q.text = "Question text number " + std::to_string(n) + " with a few more words to make it realistic.";
  q.weight = std::to_string(1 + n % 9);
  q.partialCredit = "3";
  q.lastCorrect = "0";
  q.exhibit = "NONE";
  q.explanation = "An explanation of the answer.";
  if (n % 5 == 0) {
    q.kind = "3";
    q.options[0] = "Paris\r\n@france";
  } else {
    q.kind = "1";
    for (size_t i = 0; i < 5; ++i) {
      q.options[i] = "Option text " + std::to_string(i);
      q.correct[i] = (i == 0 || (n % 3 == 0 && i == 2)) ? "1" : "0";
    }
  }
  return q;
}

void writeFolder(const std::filesystem::path& folder, int count) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  TestHeader header = TestHeader::makeNew("1/1/2026");
  header.totalPoints = "1000";
  header.deliveryMode = "ENTERPRISE";
  header.bestNPrompt = "0";  // any number of ticks on a question with two correct options
  RecordFile((folder / "Test.dat").string(), layout::header::kLength).write(1, *encodeHeader(header));
  // The whole file in one write: record n is question n.
  std::string bank;
  bank.reserve(static_cast<size_t>(count) * layout::question::kLength);
  for (int n = 1; n <= count; ++n) bank += *encodeQuestion(question(n));
  for (const char* name : {"qzqd.dat", "OrigQ.dat"}) {
    std::FILE* f = std::fopen((folder / name).string().c_str(), "wb");
    if (!f || std::fwrite(bank.data(), 1, bank.size(), f) != bank.size()) {
      std::fprintf(stderr, "cannot write %s\n", name);
      std::exit(2);
    }
    std::fclose(f);
  }
}

// Seconds for one whole sitting of count questions: load, answer all, end.
double runSitting(const std::filesystem::path& folder, int count) {
  writeFolder(folder, count);
  // Every prompt is kept (none is expected) and a question answered yes; the end of the sitting throws.
  testing::FakePrompts prompts;
  prompts.defaultYesNo = true;
  prompts.inputLimit = std::nullopt;
  testing::FakePlatform platform = testing::quietPlatform(testing::FakePlatform::Ending::Throw, true);
  QuietHost host;
  TestData data(prompts, platform);
  data.setFolders(folder.string(), "");
  TestSession session(data, prompts, platform, host);
  session.setStudentName("Bench");
  const auto start = std::chrono::steady_clock::now();
  bool ended = false;
  try {
    session.load();
    for (int n = 1; n <= count; ++n) {
      session.tick();
      if (n % 5 == 0) {
        session.setTypedAnswer(n % 2 ? "paris" : "Lyon");
      } else {
        session.clickChoice(0, true);
        if (n % 3 == 0) session.clickChoice(2, n % 2 == 0);
      }
      if (n % 50 == 0) session.setMarkBox(true);
      session.next();
    }
  } catch (const ProgramEnded&) {
    ended = true;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ended || !prompts.shown.empty() || std::filesystem::exists(folder / "OrigQ.dat")) {
    std::fprintf(stderr, "the %d-question sitting did not end cleanly (%d prompts)\n", count, static_cast<int>(prompts.shown.size()));
    std::exit(1);
  }
  return seconds;
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sitting-bench-" + std::to_string(::getpid()));
  const int repeats = 3;
  const std::vector<int> sizes = {1000, 5000};
  std::vector<double> perQuestion;
  for (int size : sizes) {
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) best = std::min(best, runSitting(folder, size) / size);
    perQuestion.push_back(best);
    std::printf("%d questions: %.1f us per question\n", size, best * 1e6);
  }
  std::filesystem::remove_all(folder);
  std::printf("sitting ratio %.2f goal 1.2\n", perQuestion[1] / perQuestion[0]);
  return 0;
}
