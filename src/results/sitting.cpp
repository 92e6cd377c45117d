#include "results/sitting.h"

#include <cmath>
#include <fstream>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/vbtext.h"
#include "session/grading.h"

namespace quiz::results {

namespace {
const AnswerRecord& unanswered() {
  static const AnswerRecord none;
  return none;
}
}  // namespace

const AnswerRecord& Sitting::answer(int n) const {
  if (n < 1 || static_cast<size_t>(n) > answers_.size()) return unanswered();
  return answers_[static_cast<size_t>(n - 1)];
}

AnswerRecord* Sitting::mutableAnswer(int n) {
  if (n < 1 || static_cast<size_t>(n) > answers_.size()) return nullptr;
  return &answers_[static_cast<size_t>(n - 1)];
}

bool isTypedKind(const QuestionRecord& q) { return q.kind == "3"; }
bool isCorrect(const AnswerRecord& a) { return a.status == AnswerStatus::Correct; }
bool isUnscored(const QuestionRecord& q) { return vb::trim(q.weight) == "0"; }
bool isMissed(const QuestionRecord& q, const AnswerRecord& a) { return !isCorrect(a) && !isUnscored(q); }

std::string chosenLetters(const AnswerRecord& a) {
  std::string out;
  for (size_t i = 0; i < a.choices.size(); ++i)
    if (a.choices[i]) out += "(" + letter(i) + ") ";
  return out;
}

std::string correctLetters(const QuestionRecord& q) {
  std::string out;
  for (size_t i = 0; i < q.correct.size(); ++i)
    if (q.correct[i] == "1") out += "(" + letter(i) + ") ";
  return out;
}

std::string typedAnswerStoringDefault(Sitting& sitting, int n) {
  if (AnswerRecord* a = sitting.mutableAnswer(n)) {
    if (!a->answerText) a->answerText = kNoAnswerGiven;
    return vb::trim(*a->answerText);
  }
  return kNoAnswerGiven;
}

double questionPoints(const AnswerRecord& a) { return grading::contribution(a); }

std::string wholePoints(double points) {
  // Point values are single precision, so a sum that should be whole can land a hair below it
  // (three thirds of 1000 make 999.99994); within a thousandth it counts as the whole number.
  const double down = std::floor(points + 1e-3);
  return std::to_string(static_cast<long long>(down));
}

std::vector<QuestionRecord> loadSittingQuestions(Prompts& prompts, const std::string& folder,
                                                 const std::string& retryMessage) {
  const std::string path = TestData::fileIn(folder, kQuestionFile);
  const size_t length = layout::question::kLength;
  std::vector<QuestionRecord> questions;
  std::string record(length, '\0');
  while (true) {
    const RecordFile file(path, length);
    const auto count = file.count(true);
    std::ifstream in(path, std::ios::binary);
    if (!count || !in) {
      prompts.information(retryMessage, kSyncTitle);
      continue;
    }
    questions.clear();
    questions.reserve(*count);
    bool failed = false;
    for (size_t n = 0; n < *count; ++n) {
      std::fill(record.begin(), record.end(), '\0');
      in.read(record.data(), static_cast<std::streamsize>(length));
      // A short last record reads zero-filled, as the record layer reads it.
      if (in.bad()) {
        failed = true;
        break;
      }
      in.clear();
      // The members are all the reports read; the bytes would only cost time and memory.
      questions.push_back(decodeQuestionMembers(record));
    }
    if (!failed) return questions;
    prompts.information(retryMessage, kSyncTitle);
  }
}

}  // namespace quiz::results
