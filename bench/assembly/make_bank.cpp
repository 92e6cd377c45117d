// Writes the benchmark's test folder: 20,000 questions in 20 categories, and a header whose rules
// script draws 50 questions from each category with options and questions shuffled.
//   assembly_bench_bank FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/random.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"

namespace {

// Questions are dealt to categories in turn, so 20,000 over 20 categories puts 1,000 in each, and
// every category's USE 50 rule draws from a pool of 1,000.
constexpr int kQuestions = 20000;
constexpr int kCategories = 20;
constexpr int kPerCategory = 50;

// The "%02d" pads to two digits, so c = 3 gives "Category 03". The rules script's MATCH lines and
// each question's category field both come from this function, so their texts always agree.
std::string category(int c) {
  char name[32];
  std::snprintf(name, sizeof name, "Category %02d", c);
  return name;
}

// Whole words are appended, one space apart, until the text reaches at least length characters.
// The text is then cut to exactly length, so the last word may end midway. A length of 0 returns
// an empty string.
std::string words(std::mt19937& gen, size_t length) {
  static const char* const kWords[] = {"network", "router", "packet", "layer", "address", "frame",
                                       "switch", "protocol", "session", "port", "cipher", "key"};
  std::string text;
  while (text.size() < length) {
    if (!text.empty()) text += ' ';
    text += kWords[gen() % std::size(kWords)];
  }
  text.resize(length);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path folder(argv[1]);
  fs::create_directories(folder);
  quiz::Random::instance().seed(1);
  // The fixed seed makes every text length, word pick and option count come out the same on each
  // run.
  std::mt19937 gen(12345);

  quiz::TestHeader header = quiz::TestHeader::makeNew("1/1/2026");
  header.rulesMode = "1";
  header.shuffleQuestions = "1";
  std::string rules;
  // For c = 1 the rule reads "RULE 1\r\nMATCH CATEGORY \"Category 01\"\r\nUSE 50\r\n", and the
  // rules are joined with CRLF line ends.
  for (int c = 1; c <= kCategories; ++c)
    rules += "RULE " + std::to_string(c) + "\r\nMATCH CATEGORY \"" + category(c) + "\"\r\nUSE " +
             std::to_string(kPerCategory) + "\r\n";
  header.rulesScript = rules;
  const auto headerBytes = quiz::encodeHeader(header);
  // The header goes into record 1 of Test.dat, which has the fixed header length. A failed encode
  // or write stops the program with 1 before any bank is written.
  if (!headerBytes || !quiz::RecordFile((folder / "Test.dat").string(), quiz::layout::header::kLength).write(1, *headerBytes)) {
    std::fprintf(stderr, "cannot write Test.dat\n");
    return 1;
  }

  // Because of trunc, a rerun into the same folder replaces the old bank instead of appending to
  // it.
  std::ofstream bank(folder / "qzqd.dat", std::ios::binary | std::ios::trunc);
  for (int i = 0; i < kQuestions; ++i) {
    quiz::QuestionRecord q;
    q.id = "BENCH-" + std::to_string(100000 + i);
    q.kind = "1";
    q.shuffle = "1";
    q.weight = std::to_string(1 + i % 9);
    // lastCorrect is "1" only when i is a multiple of 3, such as i = 0, 3 or 6.
    q.lastCorrect = i % 3 ? "0" : "1";
    q.category = category(1 + i % kCategories);
    q.partialCredit = "3";
    q.exhibit = "NONE";
    // The text is 600 to 1,799 characters long and the explanation 200 to 799. Each length is
    // drawn from gen before words draws its words.
    q.text = words(gen, 600 + gen() % 1200);
    q.explanation = words(gen, 200 + gen() % 600);
    q.script = "ondisplay\r\n  test.q.font.bold true\r\nend";
    // Each question has 4 to 8 options of 20 to 219 characters. Option 0 is the only one marked
    // correct, and option slots past the count keep their defaults.
    const int options = 4 + static_cast<int>(gen() % 5);
    for (int o = 0; o < options; ++o) {
      q.options[static_cast<size_t>(o)] = words(gen, 20 + gen() % 200);
      q.correct[static_cast<size_t>(o)] = o == 0 ? "1" : "0";
    }
    const auto record = quiz::encodeQuestion(q);
    if (!record) {
      // The question number is shown 1-based, so i = 0 is reported as question 1.
      std::fprintf(stderr, "question %d does not fit\n", i + 1);
      return 1;
    }
    bank.write(record->data(), static_cast<std::streamsize>(record->size()));
  }
  // The individual writes are not checked. The stream's failure state persists, so this one check
  // after close also catches an earlier failed write or a failed open.
  bank.close();
  if (!bank) {
    std::fprintf(stderr, "cannot write qzqd.dat\n");
    return 1;
  }
  return 0;
}
