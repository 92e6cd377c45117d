/*
 * Builds the flashcard set from a question file and serves the card list's needs: state texts and
 * colours, header captions to columns, row texts, sorting and the grade. readCardSet reads each
 * record's weight and category, turns each weight into a level and gives every card the points of
 * its level. A CardSet keeps its cards in record order; order_ maps list positions to cards and
 * rowOfIndex_ is its inverse, so every change to order_ must be followed by reindex(). grade and
 * atRow follow the list order, logRecords the card order.
 */
#include "flash/card_set.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "assembly/bank_file.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"
#include "session/grading.h"
#include "session/question_rules.h"

namespace quiz::flash {

const char* stateText(CardState state) {
  switch (state) {
    case CardState::Incomplete: return "Incomplete";
    case CardState::Viewed: return "Viewed";
    case CardState::Correct: return "_Correct";
    case CardState::Incorrect: return "_Incorrect";
  }
  return "";
}

Rgb stateColour(CardState state) {
  switch (state) {
    case CardState::Incomplete: return {64, 64, 64};
    case CardState::Viewed: return {0, 0, 240};
    case CardState::Correct: return {0, 128, 0};
    case CardState::Incorrect: return {240, 0, 0};
  }
  return {};
}

std::optional<Column> columnByTitle(std::string_view title) {
  const std::string t = vb::lcase(vb::trim(title));
  if (t == "card #" || t == "card" || t == "#") return Column::Number;
  if (t == "status") return Column::Status;
  if (t == "weight") return Column::Weight;
  if (t == "topic") return Column::Topic;
  return std::nullopt;
}

// Pads to four digits but never cuts: 7 gives " 0007", 12345 gives " 12345".
std::string cardRowText(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return " " + digits;
}

// Values are worked out for a total of 1000; only a text trimming to exactly "100" divides them,
// so 250 becomes 25, and any other text keeps them as they are.
std::array<float, 10> flashPointValues(std::string_view totalPointsText, const std::vector<int>& levels) {
  std::array<float, 10> values = grading::pointValues(1000, levels);
  if (vb::trim(totalPointsText) == "100")
    for (float& v : values) v /= 10.0f;
  return values;
}

// Both scales fill the bar exactly at the full total: 1000 × 6.04 and 100 × 60.4 are each 6040,
// kGradeBarFull. A scale of 0 keeps both bars empty.
double gradeBarScale(std::string_view totalPointsText) {
  const std::string total = vb::trim(totalPointsText);
  if (total == "100") return 60.4;
  // A stored total of 0 (or none) means 1000 throughout.
  if (total == "1000" || total.empty() || (vb::isNumeric(total) && vb::val(total) == 0)) return 6.04;
  return 0.0;
}

// The list starts in card order with no sort column.
CardSet::CardSet(std::vector<Card> cards) : cards_(std::move(cards)) {
  order_.resize(cards_.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
  reindex();
}

// Makes rowOfIndex_ the inverse of order_: order_ {2, 0, 1} gives rowOfIndex_ {1, 2, 0}.
void CardSet::reindex() {
  rowOfIndex_.assign(cards_.size(), 0);
  for (size_t row = 0; row < order_.size(); ++row) rowOfIndex_[order_[row]] = row;
}

size_t CardSet::rowOf(int number) const {
  // Cards are numbered in record order, so the number is the index plus one.
  if (number >= 1 && static_cast<size_t>(number) <= cards_.size() && cards_[static_cast<size_t>(number) - 1].number == number)
    return rowOfIndex_[static_cast<size_t>(number) - 1];
  // Falls back to a linear search when the numbers do not follow the indices.
  for (size_t i = 0; i < cards_.size(); ++i)
    if (cards_[i].number == number) return rowOfIndex_[i];
  return cards_.size();
}

void CardSet::sortBy(Column column) {
  // With no sort column yet, or a new one, the sort is ascending; the same column again flips it.
  descending_ = sortColumn_ == column ? !descending_ : false;
  sortColumn_ = column;
  // Keys are worked out once; the comparison then only looks at them.
  std::vector<std::string> keys;
  // The Number column needs no keys; the comparator reads keys only for other columns.
  if (column != Column::Number) {
    keys.reserve(cards_.size());
    for (const Card& c : cards_) {
      switch (column) {
        case Column::Status: keys.push_back(vb::lcase(stateText(c.state))); break;
        case Column::Weight: keys.push_back(vb::lcase(c.weight)); break;
        default: keys.push_back(vb::lcase(c.topic)); break;
      }
    }
  }
  // Starting again from card order makes the result independent of the previous sort.
  std::iota(order_.begin(), order_.end(), size_t{0});
  const bool desc = descending_;
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    if (column != Column::Number) {
      const int cmp = keys[a].compare(keys[b]);
      if (cmp != 0) return desc ? cmp > 0 : cmp < 0;
    }
    // Ties fall back to the card number in the same direction, so a descending sort also lists
    // equal keys from the highest number.
    return desc ? cards_[a].number > cards_[b].number : cards_[a].number < cards_[b].number;
  });
  reindex();
}

// Topics are grouped by trimmed text with case kept, so "Math" and "math" make two rows, and their
// order follows the current sort.
GradeSummary CardSet::grade(std::string_view requiredScoreText, std::string_view totalPointsText) const {
  GradeSummary g;
  // Topics by their trimmed text, in the order the list shows them first.
  std::vector<std::string> topics;
  std::vector<size_t> topicOfRow(order_.size());
  for (size_t row = 0; row < order_.size(); ++row) {
    const std::string topic = vb::trim(cards_[order_[row]].topic);
    auto it = std::find(topics.begin(), topics.end(), topic);
    // For a new topic the iterator is end(), so this index is topics.size(), the slot push_back
    // gives it next.
    topicOfRow[row] = static_cast<size_t>(it - topics.begin());
    if (it == topics.end()) topics.push_back(topic);
  }
  g.rows.resize(topics.size());
  for (size_t t = 0; t < topics.size(); ++t) g.rows[t].topic = topics[t];
  for (size_t row = 0; row < order_.size(); ++row) {
    const Card& card = cards_[order_[row]];
    GradeRow& r = g.rows[topicOfRow[row]];
    ++r.total;
    if (card.state == CardState::Correct) {
      ++r.correct;
      r.points += card.points;
    }
  }
  // The row text rounds down, but the cumulative score sums the unrounded points: 333.3 reads
  // "(333 points)".
  for (GradeRow& r : g.rows) {
    r.text = std::to_string(r.correct) + " of " + std::to_string(r.total) + " correct. (" +
             std::to_string(static_cast<long long>(std::floor(r.points))) + " points)";
    g.cumulative += r.points;
  }
  const std::string required = vb::trim(requiredScoreText);
  g.requiredText = "Required Score: " + required;
  const long long shown = static_cast<long long>(std::floor(g.cumulative));
  g.cumulativeText = "Your Cumulative Score: " + std::to_string(shown);
  const double scale = gradeBarScale(totalPointsText);
  // Clamped to 0..6040: a cumulative 750 with a total of "1000" gives 4530 twips.
  const auto bar = [scale](double points) {
    return static_cast<int>(std::clamp(points * scale, 0.0, static_cast<double>(kGradeBarFull)));
  };
  g.requiredBar = bar(vb::val(required));
  g.cumulativeBar = bar(g.cumulative);
  return g;
}

// Records follow card order, not list order; Viewed and Incomplete cards are logged as Incorrect.
std::vector<AnswerRecord> CardSet::logRecords() const {
  std::vector<AnswerRecord> records(cards_.size());
  for (size_t i = 0; i < cards_.size(); ++i) {
    records[i].points = cards_[i].points;
    records[i].status = cards_[i].state == CardState::Correct ? AnswerStatus::Correct : AnswerStatus::Incorrect;
  }
  return records;
}

std::optional<CardSet> readCardSet(const std::string& questionFile, std::string_view totalPointsText) {
  namespace q = layout::question;
  // Only the bytes from the weight to the end of the category are read of each record.
  const size_t from = q::kWeight.offset;
  const size_t to = q::kCategory.offset + q::kCategory.width;
  std::vector<Card> cards;
  std::vector<int> levels;
  const auto result = assembly::scanRecords(
      questionFile, q::kLength,
      [&](uint32_t index, std::string_view record) {
        Card card;
        // The number is the record index plus one, which rowOf's fast path depends on.
        card.number = static_cast<int>(index) + 1;
        card.weight = vb::trim(cipher::decipher(getField(record, q::kWeight)));
        card.topic = cipher::decipher(getField(record, q::kCategory));
        // levels and cards are filled in the same step, so levels[i] belongs to cards[i].
        levels.push_back(rules::weightLevel(card.weight));
        cards.push_back(std::move(card));
      },
      assembly::RecordWindow{from, to - from});
  // Only an unreadable file gives nullopt; any other result still yields a set, which may be
  // empty.
  if (result == assembly::ScanResult::Unreadable) return std::nullopt;
  const auto values = flashPointValues(totalPointsText, levels);
  for (size_t i = 0; i < cards.size(); ++i) cards[i].points = values[static_cast<size_t>(levels[i])];
  return CardSet(std::move(cards));
}

}  // namespace quiz::flash
