// Any text as the assembly rules against a small bank: the assembly never crashes or hangs, and
// it ends either with an assembled file of distinct bank questions or with none at all.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assembly/assembly.h"
#include "common/host.h"
#include "common/random.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "common/test_records.h"
#include "support/fakes.h"

namespace {

// The test folder of this run, removed when the run ends.
struct FuzzFolder {
  // The process id in the name keeps each fuzzing process in a folder of its own.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rules_fuzz-" + std::to_string(::getpid()));
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Builds the folder on the first call only: a header asking for one question with shuffling on,
// and a bank of 14 questions whose kind, shuffle flag, weight, category, text and script vary with
// i, so rules find mixed matches.
const std::string& folder() {
  static FuzzFolder owner;
  static const std::string path = [] {
    namespace fs = std::filesystem;
    const fs::path& dir = owner.dir;
    fs::remove_all(dir);
    fs::create_directories(dir);
    quiz::TestHeader header = quiz::TestHeader::makeNew("1/1/2026");
    header.askCount = "1";
    header.shuffleQuestions = "1";
    quiz::RecordFile((dir / "Test.dat").string(), quiz::layout::header::kLength).write(1, *quiz::encodeHeader(header));
    // The categories differ only in case in places and include an empty one and the words all and
    // ALL, so category rules meet each of these.
    const char* categories[] = {"Networking", "networking", "Security", "", "all", "ALL"};
    quiz::RecordFile bank((dir / "qzqd.dat").string(), quiz::layout::question::kLength);
    for (int i = 0; i < 14; ++i) {
      quiz::QuestionRecord q;
      q.id = "Q-" + std::to_string(100000 + i);
      q.kind = std::to_string(1 + i % 3);
      q.shuffle = i % 2 ? "1" : "0";
      q.weight = std::to_string(i % 10);
      q.lastCorrect = i % 4 ? "0" : "1";
      q.category = categories[i % 6];
      q.text = i == 5 ? "\\\\file:text5.txt" : "Question number " + std::to_string(i);
      q.script = i % 3 ? "tag:core" : "<MISSED ONLY>";
      for (int o = 0; o < 8; ++o) {
        // An option stays empty where i + o is a multiple of 3, so question 0 has options 0, 3 and
        // 6 empty; option 1, when filled, is the only one marked correct.
        if ((i + o) % 3 == 0) continue;
        q.options[static_cast<size_t>(o)] = "Option " + std::to_string(o);
        q.correct[static_cast<size_t>(o)] = o == 1 ? "1" : "0";
      }
      bank.write(static_cast<size_t>(i + 1), *quiz::encodeQuestion(q));
    }
    return dir.string() + "/";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quiz::testing::FakePrompts prompts = quiz::testing::quietPrompts(true, " 3");
  // The header is always there, so nothing may end the program.
  quiz::testing::FakePlatform platform = quiz::testing::quietPlatform(quiz::testing::FakePlatform::Ending::Abort, true);
  quiz::TestData testData(prompts, platform);
  testData.setFolders(folder(), "");
  // Seeding from the size makes each input assemble the same way every time it is run.
  quiz::Random::instance().seed(size);

  quiz::assembly::AssemblyOptions options;
  // The first two bytes do double duty: their low bits choose flash and question shuffling, and
  // they stay part of the rules text.
  options.flash = size > 0 && (data[0] & 1);
  options.scriptRulesText.assign(reinterpret_cast<const char*>(data), size);
  options.questionShuffleMode = size > 1 && (data[1] & 1) ? "on" : "";
  // Asks for half of the available questions, rounded down: 7 available gives 3.
  options.askQuestionCount = [](int available) { return std::to_string(available / 2); };
  quiz::assembly::NoProgress progress;
  const quiz::assembly::AssemblyOutcome outcome =
      quiz::assembly::assembleSitting(testData, prompts, platform, options, progress);

  const quiz::RecordFile assembled(folder() + "ToUse.dat", quiz::layout::question::kLength);
  const auto count = assembled.count();
  // The outcome must report an assembly exactly when ToUse.dat yields a count; then that count
  // must equal the reported questions and cannot exceed the bank's 14.
  if (outcome.assembled != count.has_value()) __builtin_trap();
  if (count) {
    if (static_cast<int>(*count) != outcome.questions || *count > 14) __builtin_trap();
    std::vector<std::string> ids;
    // Records are numbered from 1, and each id is compared with every earlier one so a repeated
    // bank question traps.
    for (size_t n = 1; n <= *count; ++n) {
      const std::string id = quiz::decodeQuestion(*assembled.read(n)).id;
      for (const std::string& seen : ids)
        if (seen == id) __builtin_trap();
      ids.push_back(id);
    }
  }
  return 0;
}
