// The card set: point values, row texts, sorting that keeps each card's state with the card, the
// grade by topic and the log records.
#include <gtest/gtest.h>

#include <cmath>

#include "flash/card_set.h"

namespace quiz::flash {
namespace {

Card card(int number, const std::string& weight, const std::string& topic, float points = 0,
          CardState state = CardState::Incomplete) {
  Card c;
  c.number = number;
  c.weight = weight;
  c.topic = topic;
  c.points = points;
  c.state = state;
  return c;
}

TEST(CardRows, NumberTextStatesAndColumns) {
  EXPECT_EQ(cardRowText(7), " 0007");
  EXPECT_EQ(cardRowText(1234), " 1234");
  EXPECT_EQ(cardRowText(20000), " 20000");
  EXPECT_STREQ(stateText(CardState::Incomplete), "Incomplete");
  EXPECT_STREQ(stateText(CardState::Viewed), "Viewed");
  EXPECT_STREQ(stateText(CardState::Correct), "_Correct");
  EXPECT_STREQ(stateText(CardState::Incorrect), "_Incorrect");
  EXPECT_EQ(stateColour(CardState::Incomplete), (Rgb{64, 64, 64}));
  EXPECT_EQ(stateColour(CardState::Viewed), (Rgb{0, 0, 240}));
  EXPECT_EQ(stateColour(CardState::Correct), (Rgb{0, 128, 0}));
  EXPECT_EQ(stateColour(CardState::Incorrect), (Rgb{240, 0, 0}));
  EXPECT_EQ(columnByTitle("Card #"), Column::Number);
  EXPECT_EQ(columnByTitle(" STATUS "), Column::Status);
  EXPECT_EQ(columnByTitle("weight"), Column::Weight);
  EXPECT_EQ(columnByTitle("Topic"), Column::Topic);
  EXPECT_EQ(columnByTitle("Points"), std::nullopt);
}

struct PointCase {
  std::string total;
  std::vector<int> levels;
  std::array<float, 10> expected;  // only the levels named are checked
};

TEST(PointValues, TotalOf1000OrAHundredth) {
  // Ten weight-5 cards: 100 points each at 1000, 10 each when the header says "100".
  const std::vector<int> ten(10, 5);
  EXPECT_FLOAT_EQ(flashPointValues("1000", ten)[5], 100.0f);
  EXPECT_FLOAT_EQ(flashPointValues("100", ten)[5], 10.0f);
  EXPECT_FLOAT_EQ(flashPointValues(" 100 ", ten)[5], 10.0f);
  // Any other total (0, "37", garbage) counts with 1000: only "100" divides.
  for (const char* total : {"", "0", "37", "abc", "500"}) EXPECT_FLOAT_EQ(flashPointValues(total, ten)[5], 100.0f) << total;
  // Eight of level 5 and two of level 9.
  const auto mixed = flashPointValues("1000", {5, 5, 5, 5, 5, 5, 5, 5, 9, 9});
  EXPECT_NEAR(mixed[5], 83.333, 0.001);
  EXPECT_NEAR(mixed[9], 166.667, 0.001);
  // Every weight 0: nothing is worth anything (no division by zero).
  const auto none = flashPointValues("1000", {0, 0, 0});
  for (float v : none) EXPECT_EQ(v, 0.0f);
}

TEST(GradeBars, ScaleByTotal) {
  EXPECT_DOUBLE_EQ(gradeBarScale("1000"), 6.04);
  EXPECT_DOUBLE_EQ(gradeBarScale("100"), 60.4);
  EXPECT_DOUBLE_EQ(gradeBarScale(""), 6.04);
  EXPECT_DOUBLE_EQ(gradeBarScale("0"), 6.04);
  EXPECT_DOUBLE_EQ(gradeBarScale("37"), 0.0);
  EXPECT_DOUBLE_EQ(gradeBarScale("garbage"), 0.0);
}

// The six-card example: weight 5, total 1000, two topics of three, two correct in the first.
CardSet sixCards() {
  const float p = 1000.0f / 6.0f;
  return CardSet({card(1, "5", "Alpha", p, CardState::Correct), card(2, "5", "Beta", p, CardState::Viewed),
                  card(3, "5", "Alpha", p, CardState::Correct), card(4, "5", "Beta", p),
                  card(5, "5", "Alpha", p, CardState::Incorrect), card(6, "5", "Beta", p, CardState::Incorrect)});
}

TEST(Grade, SixCardExample) {
  const GradeSummary g = sixCards().grade("600", "1000");
  ASSERT_EQ(g.rows.size(), 2u);
  EXPECT_EQ(g.rows[0].topic, "Alpha");
  EXPECT_EQ(g.rows[0].text, "2 of 3 correct. (333 points)");
  EXPECT_EQ(g.rows[1].topic, "Beta");
  EXPECT_EQ(g.rows[1].text, "0 of 3 correct. (0 points)");
  EXPECT_EQ(g.requiredText, "Required Score: 600");
  EXPECT_EQ(g.cumulativeText, "Your Cumulative Score: 333");
  EXPECT_EQ(g.requiredBar, static_cast<int>(600 * 6.04));
  EXPECT_EQ(g.cumulativeBar, static_cast<int>(std::floor(g.cumulative * 6.04)));
  // Another total: the bars stay empty, the texts do not change.
  const GradeSummary other = sixCards().grade("600", "37");
  EXPECT_EQ(other.requiredBar, 0);
  EXPECT_EQ(other.cumulativeBar, 0);
  EXPECT_EQ(other.rows[0].text, "2 of 3 correct. (333 points)");
  // A required score above the total fills its box and no more.
  EXPECT_EQ(sixCards().grade("5000", "1000").requiredBar, kGradeBarFull);
}

TEST(Grade, TopicsInListOrderAndUnchangedBySorting) {
  CardSet set = sixCards();
  set.sortBy(Column::Topic);
  set.sortBy(Column::Topic);  // descending: Beta first
  const GradeSummary g = set.grade("600", "1000");
  ASSERT_EQ(g.rows.size(), 2u);
  EXPECT_EQ(g.rows[0].topic, "Beta");
  EXPECT_EQ(g.rows[1].text, "2 of 3 correct. (333 points)");
  EXPECT_EQ(g.cumulativeText, "Your Cumulative Score: 333");
  // Topics are trimmed and compared with their capitals.
  CardSet spaced({card(1, "1", " Net ", 1, CardState::Correct), card(2, "1", "Net", 1), card(3, "1", "net", 1)});
  const GradeSummary s = spaced.grade("0", "1000");
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].text, "1 of 2 correct. (1 points)");
  EXPECT_EQ(s.rows[1].topic, "net");
}

TEST(Sorting, EachColumnAndTheStateStaysWithItsCard) {
  CardSet set({card(1, "3", "b", 1, CardState::Viewed), card(2, "1", "A", 2, CardState::Correct),
               card(3, "2", "c", 3), card(4, "1", "a", 4, CardState::Incorrect)});
  const auto numbers = [&set] {
    std::vector<int> n;
    for (size_t r = 0; r < set.size(); ++r) n.push_back(set.atRow(r).number);
    return n;
  };
  set.sortBy(Column::Status);  // "_correct" < "_incorrect" < "incomplete" < "viewed"
  EXPECT_EQ(numbers(), (std::vector<int>{2, 4, 3, 1}));
  set.sortBy(Column::Weight);
  EXPECT_EQ(numbers(), (std::vector<int>{2, 4, 3, 1}));
  set.sortBy(Column::Weight);  // the same column again: reversed
  EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4, 2}));
  set.sortBy(Column::Topic);  // any case; equal topics by number
  EXPECT_EQ(numbers(), (std::vector<int>{2, 4, 1, 3}));
  set.sortBy(Column::Number);
  EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
  // Judging through a row after sorting reaches the card the row names.
  set.sortBy(Column::Topic);
  EXPECT_EQ(set.rowOf(3), 3u);
  set.atRow(set.rowOf(3)).state = CardState::Correct;
  set.sortBy(Column::Number);
  EXPECT_EQ(set.atRow(2).state, CardState::Correct);
  EXPECT_EQ(set.atRow(0).state, CardState::Viewed);
  EXPECT_EQ(set.rowOf(99), set.size());
}

TEST(Sorting, NumbersBeyondFourDigitsSortByValue) {
  std::vector<Card> cards;
  for (int n : {10000, 9999, 2}) cards.push_back(card(n, "1", "t"));
  CardSet set(std::move(cards));
  set.sortBy(Column::Number);
  EXPECT_EQ(set.atRow(0).number, 2);
  EXPECT_EQ(set.atRow(2).number, 10000);
}

TEST(LogRecords, StatusOnlyForJudgedCorrectAndPointsAsLoaded) {
  const std::vector<AnswerRecord> records = sixCards().logRecords();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].status, AnswerStatus::Correct);
  EXPECT_EQ(records[1].status, AnswerStatus::Incorrect);
  EXPECT_EQ(records[4].status, AnswerStatus::Incorrect);
  EXPECT_FLOAT_EQ(records[3].points, 1000.0f / 6.0f);
  EXPECT_EQ(records[0].visits, 0);
  EXPECT_FALSE(records[0].savedAt.has_value());
  EXPECT_FALSE(records[0].answerText.has_value());
}

}  // namespace
}  // namespace quiz::flash
