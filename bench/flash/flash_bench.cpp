// Opens a 20,000-card set in the flashcard window (offscreen) until the list is filled and the
// first card shown, and compares the time with one plain copy of the bank file (best of five
// each). Prints the ratio (goal: at most 2) and the peak memory against the bank's size plus
// 64 MiB; then sorts and scrolls the list to show that it stays responsive.
#include <QApplication>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/test_records.h"
#include "common/ui/modal_runner.h"
#include "flash/flash_session.h"
#include "flash/ui/frm_flash_card.h"
#include "support/fakes.h"

namespace {

using namespace quiz;
using Clock = std::chrono::steady_clock;

// After each open, the list's row count must equal this number or the benchmark stops.
constexpr int kCards = 20000;

void writeFolder(const std::filesystem::path& folder) {
  // Removing the folder first clears anything left in a same-named folder.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  TestHeader header = TestHeader::makeNew("1/1/2026");
  header.totalPoints = "1000";
  header.appearance.title = "Benchmark";
  // The header's encode result is dereferenced without a check, and the write's result is ignored.
  RecordFile((folder / "Test.dat").string(), layout::header::kLength).write(1, *encodeHeader(header));
  // Written record by record, so the bank never sits in this process's memory.
  std::FILE* f = std::fopen((folder / "qzqd.dat").string().c_str(), "wb");
  // Testing f in the loop condition stops it at once if fopen failed or a write came up short. A
  // short write closes the file and sets f to null, which leads to exit code 2 below.
  for (int n = 1; f && n <= kCards; ++n) {
    QuestionRecord q;
    q.id = "F" + std::to_string(n);
    q.kind = "2";
    // n % 40 spreads the cards over 40 topics, "Topic 0" to "Topic 39".
    q.category = "Topic " + std::to_string(n % 40);
    q.weight = std::to_string(1 + n % 9);
    q.text = "Flashcard question number " + std::to_string(n) + ", long enough to look like a real one?";
    q.options[0] = "The answer";
    q.correct[0] = "1";
    q.explanation = "Why it is so.";
    const std::string record = *encodeQuestion(q);
    if (std::fwrite(record.data(), 1, record.size(), f) != record.size()) {
      std::fclose(f);
      f = nullptr;
    }
  }
  if (!f) {
    std::fprintf(stderr, "cannot write the bank\n");
    std::exit(2);
  }
  std::fclose(f);
}

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// overwrite_existing keeps a leftover copy.dat from failing the copy. The copy is removed after
// the time is taken, so the removal is not counted.
double copyOnce(const std::filesystem::path& folder) {
  const auto start = Clock::now();
  std::filesystem::copy_file(folder / "qzqd.dat", folder / "copy.dat", std::filesystem::copy_options::overwrite_existing);
  const double s = seconds(start);
  std::filesystem::remove(folder / "copy.dat");
  return s;
}

double openOnce(const std::filesystem::path& folder, bool responsiveness) {
  testing::FakePrompts prompts = testing::quietPrompts(true, std::string());
  testing::FakePlatform platform = testing::quietPlatform(testing::FakePlatform::Ending::Throw, true);
  TestData data(prompts, platform);
  data.setFolders(folder.string() + "/", "");
  data.readHeader(data.testFolder());
  // The clock starts after the data and header are read, so only the session, the window's load
  // and show, and one event pass are timed.
  const auto start = Clock::now();
  flash::FlashSession session(data, prompts, platform);
  ui::frmFlashCard window(session, prompts, ui::liveRunner());
  window.load();
  window.show();
  QApplication::processEvents();
  const double s = seconds(start);
  // This check runs after the time is taken, so it does not add to the measured open. An unfilled
  // list or an empty front face ends the program with 1.
  if (window.list()->model()->rowCount() != kCards || session.frontFace().empty()) {
    std::fprintf(stderr, "the list was not filled\n");
    std::exit(1);
  }
  // This runs only on the last of the five passes, so the sort timing is printed once. It starts
  // after s is taken, so it never counts toward an open time.
  if (responsiveness) {
    const auto sortStart = Clock::now();
    window.sortBy(flash::Column::Topic);
    window.sortBy(flash::Column::Status);
    window.sortBy(flash::Column::Number);
    window.list()->scrollToBottom();
    QApplication::processEvents();
    std::printf("flash: three sorts and a scroll of %d rows took %.1f ms\n", kCards, seconds(sortStart) * 1000);
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("flash-bench-" + std::to_string(::getpid()));
  writeFolder(folder);
  const double bankBytes = static_cast<double>(std::filesystem::file_size(folder / "qzqd.dat"));
  // Starting at 1e9 lets the first measured time become the minimum. Copies and opens alternate
  // over five passes, and each keeps its best.
  double copy = 1e9, open = 1e9;
  for (int i = 0; i < 5; ++i) {
    copy = std::min(copy, copyOnce(folder));
    open = std::min(open, openOnce(folder, i == 4));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is taken as kibibytes and divided by 1024. It is the peak of the whole process: the
  // bank's writing and all five opens together.
  const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // For example, a 30 MiB bank gives a limit of 30 + 64 = 94 MiB.
  const double limitMiB = bankBytes / (1024.0 * 1024.0) + 64.0;
  std::filesystem::remove_all(folder);
  std::printf("flash: copy of the %.0f MiB bank %.1f ms, open until the list is filled and the first card shown %.1f ms\n",
              bankBytes / (1024.0 * 1024.0), copy * 1000, open * 1000);
  std::printf("flash: peak memory %.0f MiB (goal at most %.0f MiB: the bank's size plus 64 MiB)\n", peakMiB, limitMiB);
  std::printf("flash ratio %.2f goal 2\n", open / copy);
  // The exit code is 0 only when both the time ratio and the peak memory meet their goals.
  return open / copy <= 2.0 && peakMiB <= limitMiB ? 0 : 1;
}
