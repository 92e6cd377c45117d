/*
 * Builds small question and answer records for the results tests and packs them into a Sitting
 * whose text resolution is faked by prefix. The reports can then be checked without any files. The
 * questions get fixed kind, weight and exhibit values, and correct letters are given as a string
 * such as "AC".
 */
#pragma once
// A small sitting for the results tests: questions with awkward categories and texts, and the
// answers a student left on them.
#include <string>
#include <vector>

#include "common/test_records.h"
#include "session/answer_record.h"
#include "results/sitting.h"

namespace quiz::results::testing {

inline QuestionRecord choiceQuestion(const std::string& id, const std::string& category, const std::string& text,
                                     std::vector<std::string> options, const std::string& correct) {
  QuestionRecord q;
  q.id = id;
  q.kind = "2";
  q.category = category;
  q.text = text;
  q.weight = "5";
  q.exhibit = "NONE";
  // Options beyond the eighth are dropped.
  for (size_t i = 0; i < options.size() && i < 8; ++i) q.options[i] = options[i];
  // Each letter A to H found in correct marks that option "1"; for example, "AC" marks options 0
  // and 2.
  for (size_t i = 0; i < 8; ++i) q.correct[i] = correct.find(static_cast<char>('A' + i)) != std::string::npos ? "1" : "0";
  return q;
}

inline QuestionRecord typedQuestion(const std::string& id, const std::string& category, const std::string& text,
                                    const std::string& key) {
  QuestionRecord q;
  q.id = id;
  q.kind = "3";
  q.category = category;
  q.text = text;
  q.weight = "5";
  q.exhibit = "NONE";
  q.options[0] = key;
  return q;
}

inline AnswerRecord answer(AnswerStatus status, float points, const std::string& chosen = "") {
  AnswerRecord a;
  a.status = status;
  a.points = points;
  // The letter's distance from 'A' picks the choice, so "A" sets choices[0] and "C" sets
  // choices[2].
  for (char c : chosen) a.choices[static_cast<size_t>(c - 'A')] = true;
  return a;
}

// The resolution stand-in: "\\blank:" texts are empty, "\\file:" texts read "(file)".
inline std::string fakeResolve(const std::string& text) {
  // rfind starting at 0 can match only at the start, so this is a prefix test.
  if (text.rfind("\\\\blank:", 0) == 0) return {};
  if (text.rfind("\\\\file:", 0) == 0) return "(file)";
  return text;
}

struct SittingData {
  std::vector<QuestionRecord> questions;
  std::vector<AnswerRecord> answers;
  // Call this once both vectors are filled. The summary test expects d.answers itself to change
  // after a report is built.
  Sitting sitting() { return Sitting(questions, answers, fakeResolve); }
};

}  // namespace quiz::results::testing
