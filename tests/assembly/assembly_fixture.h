/*
 * Provides the fixture the assembly tests share: a temporary folder holding the bank qzqd.dat,
 * built from standardBank, and the file q10.txt, plus fake prompts and platform and a progress
 * sink that records every call. Tests adjust header and options, then call assemble, which writes
 * Test.dat from the header and runs assembleSitting. They then read the output files back through
 * idsIn, bytesOf, has and files. SetUp seeds Random with a fixed value so that draws repeat from
 * run to run.
 */
#pragma once
// A small test folder for the assembly tests: a header, a bank and fakes for the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assembly/assembly.h"
#include "common/paths.h"
#include "common/random.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_data.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

namespace quiz::assembly::testing {

// Keeps every progress message and bar update in call order, so a test can look at the last
// message an assembly showed.
class RecordingProgress : public ProgressSink {
 public:
  std::vector<std::string> messages;
  std::vector<std::pair<int, int>> bars;
  void message(const std::string& text) override { messages.push_back(text); }
  void bar(int value, int maximum) override { bars.emplace_back(value, maximum); }
};

struct BankQuestion {
  std::string id, category, weight, text, optionA, optionB, script, lastCorrect;
};

// The bank most tests draw from; tests name its questions by number (1 = NET-000101).
inline const std::vector<BankQuestion>& standardBank() {
  // The entries vary what the rules tell apart: a category in two letter cases, an empty category,
  // one called all, weight 0, an empty lastCorrect, a script tag with CR LF inside, the tag
  // <MISSED ONLY>, and a text drawn from q10.txt, which SetUp writes.
  static const std::vector<BankQuestion> bank = {
      {"NET-000101", "Networking", "1", "What is a router?", "Switch", "Router", "", "1"},
      {"NET-000102", "Networking", "5", "Explain SUBNET masks", "/24", "/16", "tag:core", "0"},
      {"NET-000103", "networking", "9", "OSI layers", "Seven", "Five", "", "0"},
      {"SEC-000201", "Security", "3", "What is a firewall?", "Wall", "Filter", "TAG:Core\r\nnote", "1"},
      {"SEC-000202", "Security", "7", "Hashing versus ciphers", "Same", "Different", "", "0"},
      {"SEC-000203", "Security", "0", "An unscored note", "Yes", "No", "", ""},
      {"GEN-1", "", "0", "General knowledge", "Yes", "No", "", "0"},
      {"GEN-2", "", "4", "More general", "Yes", "No", "", "1"},
      {"ALL-9", "all", "2", "A category called all", "Yes", "No", "", "1"},
      {"MIX-10", "Mixed", "6", "\\\\file:q10.txt", "Yes", "No", "", "1"},
      {"MIX-11", "Mixed", "8", "Last one", "Yes", "No", "<MISSED ONLY>", "1"},
  };
  return bank;
}

inline QuestionRecord toRecord(const BankQuestion& b) {
  // Only the first two options are filled; every other field keeps what makeQuestion set.
  QuestionRecord q = quiz::testing::makeQuestion(b.id, b.category, b.text);
  q.weight = b.weight;
  q.options[0] = b.optionA;
  q.options[1] = b.optionB;
  q.script = b.script;
  q.lastCorrect = b.lastCorrect;
  return q;
}

class AssemblyFixture : public ::testing::Test {
 protected:
  quiz::testing::TempFolder dir;
  quiz::testing::FakePrompts prompts;
  quiz::testing::FakePlatform platform;
  TestData data{prompts, platform};
  RecordingProgress progress;
  AssemblyOptions options;
  TestHeader header = TestHeader::makeNew("1/1/2026");

  void SetUp() override {
    Random::instance().seed(1234);
    data.setFolders(dir.str(), "");
    // Tests that compare ToUse.dat with an ordered list rely on shuffling being off;
    // SameSeedSameSitting is the one that turns it on.
    header.shuffleQuestions = "0";
    writeBank(standardBank());
    std::ofstream(dir.file("q10.txt"), std::ios::binary) << "Routing from a file\r\n";
  }

  void writeBank(const std::vector<BankQuestion>& bank) {
    std::vector<QuestionRecord> records;
    for (const BankQuestion& b : bank) records.push_back(toRecord(b));
    writeRecordsFile(records);
  }
  void writeRecordsFile(const std::vector<QuestionRecord>& records) {
    std::filesystem::remove(dir.file("qzqd.dat"));
    std::ofstream(dir.file("qzqd.dat"), std::ios::binary);  // an empty bank stays a file
    quiz::testing::writeQuestions(dir.file("qzqd.dat"), records);
  }

  void useRules(const std::string& rules) {
    header.rulesMode = "1";
    header.rulesScript = rules;
  }
  void usePreset(const std::string& name, const std::string& count = "0") {
    header.rulesMode = "0";
    header.presetRule = name;
    header.questionCount = count;
  }

  AssemblyOutcome assemble() {
    // The header is written anew on each call, so changes to header made after SetUp, or between
    // two calls in one test, reach the assembly.
    quiz::testing::writeHeader(dir.file("Test.dat"), header);
    return assembleSitting(data, prompts, platform, options, progress);
  }

  // The question ids of a question file, in record order.
  std::vector<std::string> idsIn(const std::string& name) const {
    std::vector<std::string> ids;
    const std::string bytes = bytesOf(name);
    // Only whole records of layout::question::kLength bytes are decoded and a shorter tail is
    // ignored; a missing file reads as no bytes and gives an empty list.
    for (size_t at = 0; at + layout::question::kLength <= bytes.size(); at += layout::question::kLength)
      ids.push_back(decodeQuestion(std::string_view(bytes).substr(at, layout::question::kLength)).id);
    return ids;
  }

  // Bank question numbers (from 1) as ids.
  static std::vector<std::string> ids(const std::vector<int>& numbers) {
    std::vector<std::string> out;
    // Numbers count from 1 and must lie between 1 and 11, so ids({4, 5}) gives SEC-000201 and
    // SEC-000202.
    for (int n : numbers) out.push_back(standardBank()[static_cast<size_t>(n - 1)].id);
    return out;
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) names.push_back(e.path().filename().string());
    // Names are sorted because directory_iterator gives no set order.
    std::sort(names.begin(), names.end());
    return names;
  }

  bool has(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }

  std::string bytesOf(const std::string& name) const {
    std::ifstream in(dir.file(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

}  // namespace quiz::assembly::testing
