#pragma once
// The flashcard session: the card set of the sitting, the card on show and its two faces, moving
// through the list (wrapping at both ends), revealing the back, judging oneself, sorting, the
// options, the grade and the end (session log, bank restored, program ended). The flashcard
// window forwards its clicks here and shows what this holds.
#include <string>
#include <vector>

#include "common/host.h"
#include "common/test_data.h"
#include "flash/card_set.h"

namespace quiz::flash {

inline constexpr const char* kClickToReveal = "Click here to see answer.";
inline constexpr const char* kCaptionPrefix = " F L A S H C A R D S   -   ";
inline constexpr std::array<int, 7> kTextSizes{8, 10, 12, 14, 16, 20, 24};

struct FlashOptions {
  bool autoReveal = false;
  bool topic = false;
  bool weight = false;
  int textSize = 12;
};

// What printing the current card puts on paper.
struct CardPrint {
  std::string title;       // the print job's name: the test title
  std::string heading;     // "FLASHCARD # 7" followed by two line breaks
  std::string front;       // the front face as shown
  std::string choices;     // the correct choices, one a line
};

class FlashSession {
 public:
  FlashSession(TestData& data, Prompts& prompts, Platform& platform);

  // Reads the sitting's cards. Fewer than two: "Invalid Test", the bank put back outside
  // administered delivery, and the program ends.
  void load();

  CardSet& cards() { return cards_; }
  const CardSet& cards() const { return cards_; }
  std::string caption() const;
  bool printAllowed() const;
  bool network() const;
  const AppearanceBlock& appearance() const { return data_.header().appearance; }
  std::string requiredScore() const;
  // The header's copyright line (its first reserved 40-character member).
  std::string copyrightLine() const;

  // The list position on show (from 0).
  size_t row() const { return row_; }
  const Card& card() const { return cards_.atRow(row_); }
  // Shows the card at a list position: its front, its back (revealed with auto reveal) and, when
  // it had not been shown, the state "Viewed".
  void showRow(size_t row);
  void next();
  void back();
  // The back face: the correct choices and the explanation under a rule.
  void reveal();
  // The card on show judged correct or incorrect.
  void judge(bool correct);
  // Sorts the list; the card on show stays on show at its new position.
  void sortBy(Column column);

  FlashOptions& options() { return options_; }
  const FlashOptions& options() const { return options_; }

  // The two faces as they read now.
  const std::string& frontFace() const { return front_; }
  const std::string& backFace() const { return back_; }
  bool revealed() const { return revealed_; }
  // "Viewing flashcard 3 of 12."
  std::string statusText() const;

  GradeSummary grade() const;
  CardPrint printable();

  // The student signed in (administered delivery); "" means "Student".
  void setStudentName(const std::string& name) { studentName_ = name; }
  // The name the log and the printed grade carry: "Student" when none signed in.
  std::string studentNameShown() const { return studentName_.empty() ? "Student" : studentName_; }
  std::string logPath() const;
  // Writes the session log; false (after telling why) when it could not be written.
  bool writeLog();
  // Closing the window: the log, the bank put back outside administered delivery, the end.
  [[noreturn]] void close();

 private:
  const QuestionRecord& readCard(const Card& card);
  std::string extraLines(const Card& card) const;
  std::string revealedBack(const QuestionRecord& q);

  TestData& data_;
  Prompts& prompts_;
  Platform& platform_;
  CardSet cards_;
  FlashOptions options_;
  size_t row_ = 0;
  std::string front_, back_ = kClickToReveal;
  bool revealed_ = false;
  std::string studentName_;
};

// The correct choices of a question, each followed by a line break.
std::string correctChoices(const QuestionRecord& q);

}  // namespace quiz::flash
