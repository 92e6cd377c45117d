/*
 * Tests the two shuffles of assembly. reorderOptions moves each option together with its correct
 * flag to the slot a row of kOptionOrders gives it, and closes empty slots toward the front.
 * shuffleOptions draws one of the six orders, but only for a kind "1" record whose shuffle field
 * is "1"; for any other record it returns 0 and leaves the bytes alone. questionShuffleWanted
 * combines the mode text, the header flag and flash mode. questionShuffleOrder returns a seeded
 * permutation of question indices. Each test reseeds Random::instance(), so its draws repeat from
 * run to run.
 */
#include "assembly/shuffles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/random.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "common/text_cipher.h"
#include "support/folder_builder.h"
#include "support/param_names.h"

namespace quiz::assembly {
namespace {

namespace q = layout::question;

// A shuffle-allowing question with the given options (empty = unused) and correct letters.
std::string record(const std::array<std::string, 8>& options, const std::string& correctLetters,
                   const std::string& kind = "1", const std::string& shuffle = "1") {
  QuestionRecord r = testing::makeQuestion("Q1", "Cat");
  r.kind = kind;
  r.shuffle = shuffle;
  for (size_t i = 0; i < 8; ++i) {
    r.options[i] = options[i];
    // Option i is marked correct when its letter is in correctLetters; for example, "CF" sets the
    // flags at indices 2 and 5 to "1" and every other flag to "0".
    r.correct[i] = correctLetters.find(static_cast<char>('A' + i)) != std::string::npos ? "1" : "0";
  }
  return *encodeQuestion(r);
}

std::array<std::string, 8> optionsOf(const std::string& raw) { return decodeQuestion(raw).options; }
std::array<std::string, 8> flagsOf(const std::string& raw) { return decodeQuestion(raw).correct; }

class OptionOrderTest : public ::testing::TestWithParam<int> {
 protected:
  // The same seed before each parameterized case means every order is checked against the same
  // draws.
  void SetUp() override { Random::instance().seed(7); }
};

TEST_P(OptionOrderTest, EveryOptionTakesItsFlagToTheRowsPosition) {
  const int order = GetParam();
  std::string raw = record({"a", "b", "c", "d", "e", "f", "g", "h"}, "CF");
  reorderOptions(raw, order);
  const auto options = optionsOf(raw);
  const auto flags = flagsOf(raw);
  for (size_t p = 0; p < 8; ++p) {
    // The row is picked by order - 1 because orders run from 1, and each row entry is a 1-based
    // source slot. A value of 3 means option "c", the one that started at index 2.
    const int from = kOptionOrders[static_cast<size_t>(order - 1)][p];
    EXPECT_EQ(options[p], std::string(1, static_cast<char>('a' + from - 1))) << "order " << order << " pos " << p;
    // The flags must travel with their options, so only the options that came from slots 3 and 6
    // (C and F) may be marked correct.
    EXPECT_EQ(flags[p], (from == 3 || from == 6) ? "1" : "0");
  }
}

// With only four options, every row must put them in the first four slots, however it orders them,
// and leave the last four slots empty and unflagged.
TEST_P(OptionOrderTest, FourOptionsEndAtTheFrontWithTheirFlagsAndEmptyTail) {
  const int order = GetParam();
  const std::string before = record({"Alpha", "Beta", "Gamma", "Delta", "", "", "", ""}, "BD");
  std::string raw = before;
  reorderOptions(raw, order);
  const auto options = optionsOf(raw);
  const auto flags = flagsOf(raw);
  std::set<std::string> front;
  for (size_t p = 0; p < 4; ++p) {
    ASSERT_FALSE(options[p].empty()) << "order " << order;
    front.insert(options[p]);
    EXPECT_EQ(flags[p], (options[p] == "Beta" || options[p] == "Delta") ? "1" : "0") << options[p];
  }
  EXPECT_EQ(front, (std::set<std::string>{"Alpha", "Beta", "Gamma", "Delta"}));
  for (size_t p = 4; p < 8; ++p) {
    EXPECT_EQ(options[p], "");
    EXPECT_EQ(flags[p], "0");
  }
  // The rest of the record is untouched.
  EXPECT_EQ(raw.substr(0, q::kCorrect.offset), before.substr(0, q::kCorrect.offset));
  EXPECT_EQ(raw.substr(q::kText.offset), before.substr(q::kText.offset));
}

// Range's upper bound is exclusive, so this runs orders 1 to 6 and names the cases order1 to
// order6.
INSTANTIATE_TEST_SUITE_P(SixOrders, OptionOrderTest, ::testing::Range(1, 7),
    [](const ::testing::TestParamInfo<int>& info) { return "order" + std::to_string(info.param); });

// Order 1 keeps the option order but still closes gaps. "A1, empty, C1, D1" becomes "A1, C1, D1",
// and C1's correct flag moves from index 2 to index 1 along with it.
TEST(OptionShuffle, OrderOneStillClosesGaps) {
  Random::instance().seed(1);
  std::string raw = record({"A1", "", "C1", "D1", "", "", "", ""}, "C");
  reorderOptions(raw, 1);
  EXPECT_EQ(optionsOf(raw), (std::array<std::string, 8>{"A1", "C1", "D1", "", "", "", "", ""}));
  EXPECT_EQ(flagsOf(raw), (std::array<std::string, 8>{"0", "1", "0", "0", "0", "0", "0", "0"}));
}

TEST(OptionShuffle, OnlyKindOneWithTheFlagIsShuffled) {
  struct Case {
    std::string kind, flag;
    bool allowed;
  };
  // Only the exact pair kind "1" with flag "1" allows a shuffle. Another kind, a flag of "0", or
  // an empty field on either side refuses it.
  for (const Case& c : {Case{"1", "1", true}, Case{"2", "1", false}, Case{"3", "1", false},
                        Case{"1", "0", false}, Case{"1", "", false}, Case{"", "1", false}}) {
    const std::string original = record({"a", "", "c", "d", "e", "f", "g", "h"}, "A", c.kind, c.flag);
    std::string raw = original;
    EXPECT_EQ(allowsOptionShuffle(raw), c.allowed) << c.kind << "/" << c.flag;
    // A refused record must come back as 0 and stay byte-identical to the input. An allowed one
    // must get a drawn order from 1 to 6.
    const int order = shuffleOptions(raw);
    if (!c.allowed) {
      EXPECT_EQ(order, 0);
      EXPECT_EQ(raw, original) << "kind " << c.kind << " flag " << c.flag;
    } else {
      EXPECT_GE(order, 1);
      EXPECT_LE(order, 6);
    }
  }
}

// Two hundred draws from seed 42 must hit all six orders, and reseeding must reproduce exactly the
// same sequence of orders.
TEST(OptionShuffle, DrawsEveryOrderAndRepeatsWithTheSeed) {
  std::set<int> seen;
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    Random::instance().seed(42);
    std::vector<int> orders;
    for (int i = 0; i < 200; ++i) {
      std::string raw = record({"a", "b", "c", "d", "", "", "", ""}, "A");
      orders.push_back(shuffleOptions(raw));
    }
    seen.insert(orders.begin(), orders.end());
    if (run == 0) first = orders;
    else EXPECT_EQ(orders, first);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

struct ModeCase {
  std::string mode, flag;
  bool flash, expected;
};

// Without flash, only the exact texts "on" and "off" override the header flag. "ON", " on" and the
// empty text fall back to the flag. In both flash cases the flag alone decides: "off" with flag
// "1" shuffles, and "on" with flag "0" does not.
TEST(QuestionShuffle, ModeOrHeaderFlagDecides) {
  for (const ModeCase& c : {ModeCase{"on", "0", false, true}, ModeCase{"off", "1", false, false},
                            ModeCase{"ON", "0", false, false}, ModeCase{"ON", "1", false, true},
                            ModeCase{"", "1", false, true}, ModeCase{"", "0", false, false},
                            ModeCase{" on", "0", false, false}, ModeCase{"off", "1", true, true},
                            ModeCase{"on", "0", true, false}}) {
    EXPECT_EQ(questionShuffleWanted(c.mode, c.flag, c.flash), c.expected)
        << "'" << c.mode << "' flag " << c.flag << (c.flash ? " flash" : "");
  }
}

TEST(QuestionShuffle, IsASeededPermutation) {
  // Zero questions give an empty order, and one question gives the single index 0.
  EXPECT_EQ(questionShuffleOrder(0), std::vector<uint32_t>{});
  EXPECT_EQ(questionShuffleOrder(1), std::vector<uint32_t>{0});  // swapped with itself

  std::vector<std::vector<uint32_t>> results;
  for (int run = 0; run < 2; ++run) {
    Random::instance().seed(9);
    results.push_back(questionShuffleOrder(50));
  }
  EXPECT_EQ(results[0], results[1]);
  std::vector<uint32_t> identity(50);
  for (uint32_t k = 0; k < 50; ++k) identity[k] = k;
  // With seed 9 the order of 50 must differ from the identity, and after sorting it must equal the
  // identity, so it holds each index exactly once.
  EXPECT_NE(results[0], identity);
  auto sorted = results[0];
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, identity);
}

// Three hundred draws of three questions must produce all 3! = 6 possible orders.
TEST(QuestionShuffle, EveryOrderOfThreeOccurs) {
  Random::instance().seed(5);
  std::set<std::vector<uint32_t>> seen;
  for (int i = 0; i < 300; ++i) seen.insert(questionShuffleOrder(3));
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace quiz::assembly
