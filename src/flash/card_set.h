#pragma once
// The flashcard set: one card per question of the sitting's question file, each keeping its own
// state and points, and the card list's order over them. The list only ever holds positions of
// cards, so sorting it can never move a judgement to another card.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/test_records.h"
#include "session/answer_record.h"

namespace quiz::flash {

enum class CardState { Incomplete, Viewed, Correct, Incorrect };

// "Incomplete", "Viewed", "_Correct", "_Incorrect".
const char* stateText(CardState state);
// The row colour of a state.
Rgb stateColour(CardState state);

enum class Column { Number = 0, Status = 1, Weight = 2, Topic = 3 };
inline constexpr std::array<const char*, 4> kColumnTitles{"Card #", "Status", "Weight", "Topic"};
// Column widths in per cent of the list area's width.
inline constexpr std::array<int, 4> kColumnWidthPercent{20, 28, 20, 28};
// The column of a header caption, any case ("Card #", "card", "status", ...).
std::optional<Column> columnByTitle(std::string_view title);

struct Card {
  int number = 0;        // record number in the sitting's question file, from 1
  std::string weight;    // as stored (deciphered, trimmed)
  std::string topic;     // the category as stored (deciphered)
  float points = 0.0f;   // set at load from the weight level
  CardState state = CardState::Incomplete;
};

// " 0007": a blank and the card number with at least four digits.
std::string cardRowText(int number);

// Point values by weight level (0..9) of a set whose cards have these levels: those of the
// scoring rules with a total of 1000, each divided by 10 when the header's total reads "100". A set
// whose weights are all 0 has no values (every card is worth 0 points).
std::array<float, 10> flashPointValues(std::string_view totalPointsText, const std::vector<int>& levels);

// Twips of grade bar per point: 6.04 for a total of "1000" (or none: 0 and empty mean 1000),
// 60.4 for "100", 0 for any other total.
double gradeBarScale(std::string_view totalPointsText);
inline constexpr int kGradeBarFull = 6040;

struct GradeRow {
  std::string topic;
  std::string text;  // "2 of 3 correct. (333 points)"
  int correct = 0, total = 0;
  float points = 0.0f;
};

struct GradeSummary {
  std::vector<GradeRow> rows;  // topics in the order they first appear in the list
  float cumulative = 0.0f;
  std::string requiredText;    // "Required Score: " + the required score
  std::string cumulativeText;  // "Your Cumulative Score: " + the cumulative score rounded down
  int requiredBar = 0, cumulativeBar = 0;  // twips, 0 .. kGradeBarFull
};

class CardSet {
 public:
  CardSet() = default;
  explicit CardSet(std::vector<Card> cards);

  size_t size() const { return cards_.size(); }
  bool empty() const { return cards_.empty(); }
  // The card at a list position (from 0, as the list is sorted now).
  Card& atRow(size_t row) { return cards_[order_[row]]; }
  const Card& atRow(size_t row) const { return cards_[order_[row]]; }
  // The list position of the card with this number; size() when there is none.
  size_t rowOf(int number) const;
  // Cards in card order (record order).
  const std::vector<Card>& cards() const { return cards_; }

  // Sorts the list by a column, ascending; sorting again by the same column reverses the order.
  // Card numbers sort by number, the other columns by their text without regard to case, ties by
  // card number. Stable for equal keys.
  void sortBy(Column column);
  std::optional<Column> sortColumn() const { return sortColumn_; }
  bool sortDescending() const { return descending_; }

  // The grade of the self-judged cards, by topic.
  GradeSummary grade(std::string_view requiredScoreText, std::string_view totalPointsText) const;

  // One answer record per card in card order for the session log: status 1 for a card judged
  // correct, 0 otherwise, the points as set at load; nothing else is set.
  std::vector<AnswerRecord> logRecords() const;

 private:
  std::vector<Card> cards_;
  std::vector<size_t> order_;  // list position -> index in cards_
  std::vector<size_t> rowOfIndex_;
  std::optional<Column> sortColumn_;
  bool descending_ = false;
  void reindex();
};

// Reads the card set of a question file: each record's weight and category (only those bytes are
// read), its points from the level values. A record that cannot be read is skipped; nullopt when
// the file cannot be read at all.
std::optional<CardSet> readCardSet(const std::string& questionFile, std::string_view totalPointsText);

}  // namespace quiz::flash
