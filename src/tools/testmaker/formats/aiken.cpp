/*
 * Parses Aiken text into a Bank of single-choice questions, leaving out any question it cannot
 * read with a note at the question's first line. readAiken walks the lines once, keeping whether a
 * question is open and whether the rest of a dropped question is being skipped up to its ANSWER
 * line.
 */
#include "tools/testmaker/formats/aiken.h"

namespace quiz::testmaker::formats {

namespace {

// "B) text" or "B. text": the letter's place from 0, else -1.
int optionLetter(const std::string& line) {
  // Only a capital A to Z followed by ")" or "." and a blank counts, so "C. Paris" gives 2, while
  // "c) x" and "C)x" read as question text.
  if (line.size() < 3 || line[0] < 'A' || line[0] > 'Z') return -1;
  if ((line[1] != ')' && line[1] != '.') || (line[2] != ' ' && line[2] != '\t')) return -1;
  return line[0] - 'A';
}

}  // namespace

Bank readAiken(std::string_view input) {
  Bank bank;
  std::string text = withoutBom(input);
  const std::vector<std::string> lines = splitLines(text);
  Question q;
  bool open = false;      // a question has started
  bool skipping = false;  // the rest of a question left out, up to its ANSWER line
  // Resets the question but not skipping; the caller sets that when the rest must be passed over.
  auto drop = [&](int line, const std::string& why) {
    bank.notes.push_back({line, why + "; the question is left out"});
    q = Question();
    open = false;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trimmed(lines[i]);
    const int number = static_cast<int>(i) + 1;
    if (line.empty()) continue;
    if (skipping) {
      // Skipping ends at the next ANSWER line, which is consumed along with the skipped lines.
      skipping = line.rfind("ANSWER:", 0) != 0;
      continue;
    }
    if (line.rfind("ANSWER:", 0) == 0) {
      if (!open) {
        bank.notes.push_back({number, "an ANSWER line without a question is ignored"});
        continue;
      }
      const std::string letter = trimmed(line.substr(7));
      // "ANSWER: B" gives 1. A letter beyond the options or more than one character drops the
      // question.
      const int right = letter.size() == 1 ? letter[0] - 'A' : -1;
      if (right < 0 || right >= static_cast<int>(q.choices.size())) {
        drop(q.line, "the ANSWER '" + letter + "' names none of its options");
        continue;
      }
      q.choices[static_cast<size_t>(right)].fraction = 100;
      bank.questions.push_back(std::move(q));
      q = Question();
      open = false;
      continue;
    }
    const int letter = optionLetter(line);
    if (open && letter >= 0 && !q.text.empty()) {
      // Options must come in letter order. For example, "A)" followed by "C)" drops the question
      // and skips up to its ANSWER line.
      if (letter != static_cast<int>(q.choices.size())) {
        drop(q.line, "the option at line " + std::to_string(number) + " is out of letter order");
        skipping = true;
        continue;
      }
      q.choices.push_back({trimmed(line.substr(3)), 0, ""});
      continue;
    }
    // Text after the options means an ANSWER line was missing. The old question is dropped, and
    // the line then starts a new question in the branch below.
    if (open && !q.choices.empty()) {
      // Text after the options: the last question never got its ANSWER line.
      drop(q.line, "the question has no ANSWER line");
    }
    if (!open) {
      q.line = number;
      q.kind = Kind::Single;
      open = true;
      q.text = line;
    } else {
      q.text += "\n" + line;
    }
  }
  // A question still open at the end of input never got its ANSWER line.
  if (open) drop(q.line, "the question has no ANSWER line");
  return bank;
}

}  // namespace quiz::testmaker::formats
