#include "assembly/assembly.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "assembly/bank_file.h"
#include "assembly/question_pool.h"
#include "assembly/rules_script.h"
#include "assembly/shuffles.h"
#include "common/io_faults.h"
#include "common/paths.h"
#include "common/random.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"

namespace quiz::assembly {

namespace {

namespace q = layout::question;

constexpr const char* kRulesFile = "RS.tmp";
constexpr const char* kWorkingFile = "Working.dat";
constexpr const char* kNotDrawnFile = "temp1";
constexpr const char* kMatchedFile = "temp2";
// The data store's read retry: the bank may be held by another program for a moment.
constexpr const char* kSyncTitle = "Database Syncronization Message";
constexpr const char* kReadRetry = "Data Syncroniztion Timing failed. Click OK to try again.";
constexpr int kStepsBetweenYields = 25;
// Inside a long loop the window gets its events at most this often, however fast the loop goes:
// often enough to stay responsive, seldom enough to cost nothing.
constexpr auto kYieldPeriod = std::chrono::milliseconds(10);

std::string member(std::string_view record, Field f) {
  return cipher::decipher(record.substr(std::min(f.offset, record.size()), f.width));
}

// The weight as a number; a single digit (the usual case) without the general number reading.
double weightOf(const std::string& weight) {
  if (weight.size() == 1 && weight[0] >= '0' && weight[0] <= '9') return weight[0] - '0';
  return vb::val(weight);
}

bool writeTextFile(const std::string& path, const std::string& text) {
  if (!io::proceed(io::Op::Open)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !io::proceed(io::Op::Write)) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  return static_cast<bool>(out);
}

// How many questions a USE draws from the M that meet the criteria.
int drawCount(const std::string& count, int matched) {
  if (vb::equalsIgnoreCase(vb::trim(count), "ALL")) return matched;
  const double v = vb::val(count);
  if (!(v >= 0.5)) return 0;
  if (v >= matched) return matched;
  return static_cast<int>(vb::roundHalfEvenToInt(v));
}

class Assembly {
 public:
  Assembly(TestData& data, Prompts& prompts, Platform& platform, const AssemblyOptions& options,
           ProgressSink& progress)
      : data_(data), prompts_(prompts), platform_(platform), options_(options), progress_(progress),
        folder_(data.testFolder()) {}

  AssemblyOutcome run();

 private:
  std::string file(const char* name) const { return TestData::fileIn(folder_, name); }
  std::optional<std::string> chooseRules();
  void readCandidates(const NeededMembers& needed);
  void addCandidate(std::string_view record, const NeededMembers& needed);
  void draw(const Criteria& criteria);
  std::vector<char> chooseDistinct(int m, int d);
  void readBankRecord(RecordReader& bank, uint32_t index, std::string& record);
  bool writeAssembled(const std::vector<uint32_t>& order, bool shuffleQuestions);
  AssemblyOutcome fail(int line, std::string problem);
  // A loop's yield: only when the last is a yield period old.
  void yieldWhenDue();

  TestData& data_;
  Prompts& prompts_;
  Platform& platform_;
  const AssemblyOptions& options_;
  ProgressSink& progress_;
  std::string folder_;

  CandidateTable candidates_;
  std::vector<uint32_t> pool_;   // the questions still available, in Working.dat's order
  std::vector<uint32_t> drawn_;  // the questions drawn, in ToUse.dat's order before the shuffle
  bool drewAny_ = false;         // a USE ran, so the pool may differ from the bank
  std::chrono::steady_clock::time_point lastYield_{};
};

void Assembly::yieldWhenDue() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastYield_ < kYieldPeriod) return;
  platform_.yield();
  lastYield_ = now;
}

std::optional<std::string> Assembly::chooseRules() {
  const TestHeader& header = data_.header();
  if (!options_.flash && !options_.scriptRulesText.empty()) return options_.scriptRulesText;
  if (header.rulesMode == "1") return header.rulesScript;
  return translatePreset(header.presetRule, presetCountText(header, data_, options_));
}

void Assembly::addCandidate(std::string_view record, const NeededMembers& needed) {
  CandidateTexts texts;
  if (needed.matchText) {
    const std::string text = data_.resolveText(member(record, q::kText));
    texts.matchText = vb::lcase(questionMatchText(text, member(record, q::kId), options_.flash));
  }
  if (needed.optionLine) {
    std::string line;
    for (size_t i = 0; i < 8; ++i) line += member(record, q::kOption.at(i)) + " ";
    texts.optionLine = vb::lcase(line);
  }
  if (needed.script) texts.script = vb::lcase(member(record, q::kScript));
  candidates_.add(member(record, q::kCategory), weightOf(member(record, q::kWeight)),
                  needed.lastCorrect && member(record, q::kLastCorrect) == "1", std::move(texts));
}

void Assembly::readCandidates(const NeededMembers& needed) {
  const std::string bank = file(kQuestionFile);
  // Category, weight and last-correct flag lie side by side; when nothing else is looked at, only
  // those bytes of each record are read.
  static_assert(q::kWeight.offset < q::kLastCorrect.offset && q::kLastCorrect.offset < q::kCategory.offset);
  const RecordWindow window =
      needed.anyText() ? RecordWindow{}
                       : RecordWindow{q::kWeight.offset, q::kCategory.offset + q::kCategory.width - q::kWeight.offset};
  std::error_code ec;
  const auto size = std::filesystem::file_size(bank, ec);
  while (true) {
    candidates_.clear();
    if (!ec) candidates_.reserve(static_cast<size_t>(size / q::kLength + 1));
    const ScanResult result = scanRecords(
        bank, q::kLength,
        [&](uint32_t index, std::string_view record) {
          addCandidate(record, needed);
          if ((index + 1) % 500 == 0) yieldWhenDue();
        },
        window);
    if (result != ScanResult::Unreadable) break;
    prompts_.information(kReadRetry, kSyncTitle);
  }
  pool_.resize(candidates_.size());
  for (uint32_t i = 0; i < pool_.size(); ++i) pool_[i] = i;
}

void Assembly::readBankRecord(RecordReader& bank, uint32_t index, std::string& record) {
  while (!bank.isOpen() || !bank.read(index, record)) {
    prompts_.information(kReadRetry, kSyncTitle);
    bank.reopen();
  }
}

// D different numbers of 1..M, uniformly: each drawn again until it differs from those already
// drawn. When most are wanted, the ones left out are drawn instead, so the tries stay few.
std::vector<char> Assembly::chooseDistinct(int m, int d) {
  const bool drawLeftOut = d * 2 > m;
  const int draws = drawLeftOut ? m - d : d;
  const char unchosen = drawLeftOut ? 1 : 0;
  std::vector<char> chosen(static_cast<size_t>(m), unchosen);
  Random& random = Random::instance();
  for (int place = 1; place <= draws; ++place) {
    int x;
    do {
      random.advanceByTimeOfDay();
      x = random.oneTo(m);
    } while (chosen[static_cast<size_t>(x - 1)] != unchosen);
    chosen[static_cast<size_t>(x - 1)] = static_cast<char>(!unchosen);
    progress_.bar(place, d + 2);
    if (place % kStepsBetweenYields == 0) yieldWhenDue();
  }
  return chosen;
}

void Assembly::draw(const Criteria& criteria) {
  drewAny_ = true;
  const CriteriaTest test(criteria, candidates_, options_.flash);
  const int w = static_cast<int>(pool_.size());
  std::vector<uint32_t> notDrawn, matched;  // temp1 and temp2
  notDrawn.reserve(pool_.size());
  for (int r = 1; r <= w; ++r) {
    const uint32_t question = pool_[static_cast<size_t>(r - 1)];
    (test.meets(question) ? matched : notDrawn).push_back(question);
    if (r % kStepsBetweenYields == 0) {
      progress_.bar(r, w);
      yieldWhenDue();
    }
  }
  const int m = static_cast<int>(matched.size());
  const int d = drawCount(criteria.count, m);
  progress_.bar(1, d + 2);
  const std::vector<char> chosen = chooseDistinct(m, d);
  for (int r = 0; r < m; ++r)
    (chosen[static_cast<size_t>(r)] ? drawn_ : notDrawn).push_back(matched[static_cast<size_t>(r)]);
  pool_ = std::move(notDrawn);
  platform_.yield();
}

// Writes ToUse.dat in one pass: each drawn record is read from the bank, its options shuffled,
// and appended in session order. The question order is drawn before the option orders (each is
// uniform and independent of the other), so no record has to be held until the questions are
// shuffled. The records are read a group at a time.
bool Assembly::writeAssembled(const std::vector<uint32_t>& order, bool shuffleQuestions) {
  constexpr size_t kRecordsPerRead = 64;
  const size_t n = order.size();
  RecordReader bank(file(kQuestionFile), q::kLength);
  RecordWriter out(file(kAssembledFile));
  progress_.message("Shuffling Answers");
  progress_.bar(1, static_cast<int>(n + 2));
  std::vector<uint32_t> indices;
  // No larger than the sitting needs: a short sitting does not touch half a megabyte for nothing.
  std::vector<char> group(std::min(n, kRecordsPerRead) * q::kLength);
  for (size_t first = 0; first < n; first += kRecordsPerRead) {
    const size_t last = std::min(n, first + kRecordsPerRead);
    indices.clear();
    for (size_t r = first; r < last; ++r) indices.push_back(drawn_[order[r]]);
    while (!bank.isOpen() || !bank.readMany(indices, group.data())) {
      prompts_.information(kReadRetry, kSyncTitle);
      bank.reopen();
    }
    for (size_t r = first; r < last; ++r) {
      shuffleOptions(std::span(group).subspan((r - first) * q::kLength, q::kLength));
      progress_.bar(static_cast<int>(r + 1), static_cast<int>(n + 2));
      if ((r + 1) % kStepsBetweenYields == 0) yieldWhenDue();
    }
    out.append(std::string_view(group.data(), (last - first) * q::kLength));
  }
  if (shuffleQuestions) {
    progress_.message("Shuffling Questions");
    progress_.bar(std::max(static_cast<int>(n), 1), static_cast<int>(n + 2));
  }
  platform_.yield();
  return out.finish();
}

AssemblyOutcome Assembly::fail(int line, std::string problem) {
  // The work files stand as they would when copying through files: Working.dat is the pool.
  const std::string working = file(kWorkingFile);
  if (!drewAny_) {
    copyWholeFile(file(kQuestionFile), working);
  } else {
    RecordReader bank(file(kQuestionFile), q::kLength);
    RecordWriter out(working);
    std::string record;
    for (uint32_t question : pool_) {
      readBankRecord(bank, question, record);
      out.append(record);
    }
    out.finish();
  }
  paths::removeFile(file(kAssembledFile));
  AssemblyOutcome outcome;
  outcome.failedLine = line;
  outcome.problem = std::move(problem);
  return outcome;
}

AssemblyOutcome Assembly::run() {
  data_.readHeader(folder_);
  const TestHeader& header = data_.header();

  // Choosing the script. A stale RS.tmp of an earlier run must never stand in for a preset
  // that fits no row.
  paths::removeFile(file(kRulesFile));
  const std::optional<std::string> rules = chooseRules();
  if (rules && !writeTextFile(file(kRulesFile), rulesFileText(*rules))) {
    AssemblyOutcome outcome;
    const int error = errno;  // before the name is looked up
    outcome.problem = "RS.tmp cannot be written";
    outcome.fileFailure = {file(kRulesFile), error};
    return outcome;
  }

  progress_.message("Formatting Questions ...");
  progress_.bar(1, 100);
  platform_.yield();
  for (const char* stale : {kAssembledFile, kWorkingFile, kNotDrawnFile, kMatchedFile}) paths::removeFile(file(stale));
  if (!rules) return fail(0, "the preset rule \"" + header.presetRule + "\" is unknown, so there is no RS.tmp");

  const std::vector<std::string> lines = rulesLines(rulesFileText(*rules));
  std::vector<Statement> statements;
  statements.reserve(lines.size());
  for (const std::string& line : lines) statements.push_back(parseStatement(line));
  const auto firstProblem =
      std::find_if(statements.begin(), statements.end(), [](const Statement& s) { return !s.problem.empty(); });
  if (std::any_of(statements.begin(), firstProblem, [](const Statement& s) { return s.kind == StatementKind::Use; }))
    readCandidates(neededMembers(statements, options_.flash));

  Criteria criteria = Criteria::initial();
  const size_t lineCount = lines.size();
  for (size_t j = 0; j <= lineCount; ++j) {
    progress_.message(makingTestMessage(j, lineCount));
    platform_.yield();
    if (j == lineCount) break;
    const Statement& statement = statements[j];
    if (!statement.problem.empty())
      return fail(static_cast<int>(j + 1), "line " + std::to_string(j + 1) + ": " + statement.problem);
    criteria.apply(statement);
    if (statement.kind == StatementKind::Use) draw(criteria);
  }
  paths::removeFile(file(kRulesFile));

  const auto n = static_cast<uint32_t>(drawn_.size());
  const bool shuffleQuestions = questionShuffleWanted(options_.questionShuffleMode, header.shuffleQuestions, options_.flash);
  std::vector<uint32_t> order;
  if (shuffleQuestions) {
    order = questionShuffleOrder(n);
  } else {
    order.resize(n);
    for (uint32_t k = 0; k < n; ++k) order[k] = k;
  }
  AssemblyOutcome outcome;
  if (!writeAssembled(order, shuffleQuestions)) {
    const int error = errno;  // before the name is looked up
    outcome.problem = "ToUse.dat cannot be written";
    outcome.fileFailure = {file(kAssembledFile), error};
    return outcome;
  }
  outcome.assembled = true;
  outcome.questions = static_cast<int>(n);
  return outcome;
}

}  // namespace

int availableQuestionCount(const TestHeader& header, int bankCount) {
  const double v = vb::val(header.questionCount);
  if (!(v >= 1)) return bankCount;
  return static_cast<int>(std::min(vb::intPart(v), 32767.0));
}

std::string presetCountText(const TestHeader& header, TestData& testData, const AssemblyOptions& options) {
  std::string n = header.questionCount;
  if (n == "0" || n.empty()) n = "ALL";
  if (header.askCount == "1") {
    const int bank = testData.countQuestions(testData.testFolder());
    const std::string answer =
        options.askQuestionCount ? options.askQuestionCount(availableQuestionCount(header, bank)) : "All";
    n = vb::equalsIgnoreCase(vb::trim(answer), "ALL") ? header.questionCount : answer;
    if (vb::val(n) == 0) n = std::to_string(bank);
  }
  return n;
}

AssemblyOutcome assembleSitting(TestData& testData, Prompts& prompts, Platform& platform,
                                const AssemblyOptions& options, ProgressSink& progress) {
  return Assembly(testData, prompts, platform, options, progress).run();
}

}  // namespace quiz::assembly
