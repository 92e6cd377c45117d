#pragma once
// What the results of a sitting are built from: the sitting's question records (question n is
// record n of the working question file), the session's answer records, and the resolution of
// question texts and explanations for display. Every report and document reads through here.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host.h"
#include "common/test_data.h"
#include "common/test_records.h"
#include "session/answer_record.h"
#include "session/question_rules.h"

namespace quiz::results {

inline constexpr const char* kNoAnswerGiven = "[No Answer Given]";

// The "\\file:" / "\\blank:" resolution of a question text or explanation (TestData::resolveText).
using TextResolver = std::function<std::string(const std::string&)>;

class Sitting {
 public:
  // The answers may be fewer or more than the questions; a question without an answer record
  // reads as unanswered (and nothing is stored for it).
  Sitting(const std::vector<QuestionRecord>& questions, std::vector<AnswerRecord>& answers,
          TextResolver resolve = {})
      : questions_(questions), answers_(answers), resolve_(std::move(resolve)) {}

  int count() const { return static_cast<int>(questions_.size()); }
  // n from 1 to count().
  const QuestionRecord& question(int n) const { return questions_[static_cast<size_t>(n - 1)]; }
  const AnswerRecord& answer(int n) const;
  // The answer record that a generator may change (the "[No Answer Given]" entry), or nullptr.
  AnswerRecord* mutableAnswer(int n);

  std::string resolved(const std::string& text) const { return resolve_ ? resolve_(text) : text; }

 private:
  const std::vector<QuestionRecord>& questions_;
  std::vector<AnswerRecord>& answers_;
  TextResolver resolve_;
};

// Option letter "A" .. "H" of option index 0 .. 7.
inline std::string letter(size_t index) { return std::string(1, static_cast<char>('A' + index)); }

bool isTypedKind(const QuestionRecord& q);
// Weight "0": the question is not scored.
bool isUnscored(const QuestionRecord& q);
// Missed: the result is not 1 and the weight is not "0".
bool isMissed(const QuestionRecord& q, const AnswerRecord& a);
bool isCorrect(const AnswerRecord& a);

// "(A) (C) " for the chosen options, in letter order.
std::string chosenLetters(const AnswerRecord& a);
// "(B) " for every option whose correct flag is "1".
std::string correctLetters(const QuestionRecord& q);

// The typed answer, trimmed. A never-written answer is first stored as "[No Answer Given]" in
// the sitting's answer record (when there is one).
std::string typedAnswerStoringDefault(Sitting& sitting, int n);

using rules::keyWithoutHidden;

// Points a question adds to its category: the point value when correct, the point value times the
// partial-credit factor when partially correct, nothing otherwise.
double questionPoints(const AnswerRecord& a);

// A whole number of points as the reports write it: rounded down.
std::string wholePoints(double points);

// Every record of the folder's question file, read in one pass. While the file cannot be opened or
// read, retryMessage is shown (titled "Database Syncronization Message") and the read is tried
// again.
std::vector<QuestionRecord> loadSittingQuestions(Prompts& prompts, const std::string& folder,
                                                 const std::string& retryMessage);

// The retry messages of the question file reads.
inline constexpr const char* kConnectionRetry = "Database Connection Problem. Click OK to reconnect.";
inline constexpr const char* kCategoryPointsRetry =
    "Data Syncroniztion Timing failed (GETSCOREBYCATEGORY). Click OK to try again.";
inline constexpr const char* kSyncTitle = "Database Syncronization Message";

}  // namespace quiz::results
