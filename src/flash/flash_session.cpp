/*
 * Runs a flashcard sitting over TestData. load reads the card set and shows the first row, and
 * each move, reveal, judgement or sort changes the row index and the face strings that the window
 * reads back. Every card that is shown or revealed is read again from the question file through
 * readCard, so TestData's current question is always the last card read. Both close and a failed
 * load end the program, and both put the bank back first unless the test is on a network.
 */
#include "flash/flash_session.h"

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "common/vbtext.h"
#include "session/session_log.h"
#include "session/test_session.h"

namespace quiz::flash {

namespace {
constexpr const char* kCrLf = "\r\n";
}

FlashSession::FlashSession(TestData& data, Prompts& prompts, Platform& platform)
    : data_(data), prompts_(prompts), platform_(platform) {}

bool FlashSession::network() const { return data_.header().isNetwork(); }

std::string FlashSession::caption() const {
  return kCaptionPrefix + data_.header().appearance.title;
}

// Only a trimmed "1" allows printing; any other value, empty included, does not.
bool FlashSession::printAllowed() const { return vb::trim(data_.header().printAllowed) == "1"; }

std::string FlashSession::requiredScore() const { return vb::trim(data_.header().passingScore); }

std::string FlashSession::copyrightLine() const {
  const std::string& raw = data_.header().raw;
  // A header shorter than the full record has no reserved field to read, so the line is empty.
  if (raw.size() < layout::header::kLength) return {};
  return vb::trim(cipher::decipher(getField(raw, layout::header::kReserved3)));
}

void FlashSession::load() {
  const std::string file = TestData::fileIn(data_.testFolder(), kQuestionFile);
  // The count follows the data store's rule (it asks to reconnect while the file is busy).
  const int count = data_.countQuestions(data_.testFolder());
  // The file is read only when the data store counts at least two questions; the set's own size is
  // checked again below.
  std::optional<CardSet> set = count >= 2 ? readCardSet(file, data_.header().totalPoints) : std::nullopt;
  if (!set || set->size() < 2) {
    prompts_.information(kTooFewQuestionsMessage, kInvalidTestTitle);
    if (!network()) data_.restoreBank();
    endProgram(platform_, 0);
  }
  cards_ = std::move(*set);
  showRow(0);
}

const QuestionRecord& FlashSession::readCard(const Card& card) {
  data_.readQuestion(data_.testFolder(), card.number);
  return data_.current();
}

std::string FlashSession::extraLines(const Card& card) const {
  std::string lines;
  if (options_.topic) lines += "Topic: " + card.topic + kCrLf;
  if (options_.weight)
    lines += "Question Weight : " + card.weight + " (Worth " +
             std::to_string(vb::roundHalfEvenToInt(card.points)) + " points)" + kCrLf;
  // A blank line follows the extra lines only when an option added something, so with both options
  // off the front is the question text alone.
  if (!lines.empty()) lines += kCrLf;
  return lines;
}

std::string correctChoices(const QuestionRecord& q) {
  std::string text;
  // Eight option slots are checked; a choice counts as correct only when its flag is exactly "1".
  for (size_t i = 0; i < 8; ++i)
    if (q.correct[i] == "1") text += q.options[i] + kCrLf;
  return text;
}

std::string FlashSession::revealedBack(const QuestionRecord& q) {
  std::string text = correctChoices(q);
  const std::string explanation = data_.resolveText(q.explanation);
  // The explanation is resolved through the data store, and it is added under a rule of 20
  // underscores only when it is not blank after trimming.
  if (!vb::trim(explanation).empty()) text += std::string(kCrLf) + std::string(20, '_') + kCrLf + explanation;
  return text;
}

void FlashSession::showRow(size_t row) {
  if (row >= cards_.size()) return;
  row_ = row;
  Card& card = cards_.atRow(row_);
  const QuestionRecord& q = readCard(card);
  // The front shows the question text as stored: no file or blank forms are resolved on it.
  front_ = extraLines(card) + q.text;
  // Each card starts unrevealed with the prompt on its back; auto reveal then replaces the prompt
  // at once.
  revealed_ = false;
  back_ = kClickToReveal;
  if (options_.autoReveal) reveal();
  // Only an Incomplete card becomes Viewed, so a card that was already judged keeps Correct or
  // Incorrect when it is shown again.
  if (card.state == CardState::Incomplete) card.state = CardState::Viewed;
}

// Next wraps from the last row to row 0, and back wraps from row 0 to the last row.
void FlashSession::next() { showRow(row_ + 1 < cards_.size() ? row_ + 1 : 0); }

void FlashSession::back() { showRow(row_ > 0 ? row_ - 1 : cards_.size() - 1); }

void FlashSession::reveal() {
  back_ = revealedBack(readCard(cards_.atRow(row_)));
  revealed_ = true;
}

void FlashSession::judge(bool correct) {
  cards_.atRow(row_).state = correct ? CardState::Correct : CardState::Incorrect;
}

void FlashSession::sortBy(Column column) {
  // The card number is taken before sorting because the row index refers to the old order; rowOf
  // then finds the card again. The faces stay as they are because the card on show is the same.
  const int number = card().number;
  cards_.sortBy(column);
  row_ = cards_.rowOf(number);
}

std::string FlashSession::statusText() const {
  // The row counts from 0 but is shown from 1, so row 2 of 12 reads "Viewing flashcard 3 of 12."
  return "Viewing flashcard " + std::to_string(row_ + 1) + " of " + std::to_string(cards_.size()) + ".";
}

GradeSummary FlashSession::grade() const {
  TestHeader& header = data_.header();
  return cards_.grade(header.passingScore, header.totalPoints);
}

CardPrint FlashSession::printable() {
  const Card& c = card();
  CardPrint p;
  p.title = data_.header().appearance.title;
  p.heading = "FLASHCARD # " + std::to_string(c.number) + kCrLf + kCrLf;
  p.front = front_;
  // The choices come from a fresh read of the card, while the front is the face as shown, extra
  // lines included.
  p.choices = correctChoices(readCard(c));
  return p;
}

std::string FlashSession::logPath() const {
  return logFilePath(data_.testFolder(), studentNameShown());
}

bool FlashSession::writeLog() {
  const std::string path = logPath();
  // On failure the student is told the path and false is returned; close carries on either way.
  if (writeSessionLog(path, cards_.logRecords(), cards_.size())) return true;
  prompts_.information("The session log could not be written to " + path + ".", "File Error");
  return false;
}

void FlashSession::close() {
  writeLog();
  if (!network()) data_.restoreBank();
  endProgram(platform_, 0);
}

}  // namespace quiz::flash
