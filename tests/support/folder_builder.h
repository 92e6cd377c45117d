/*
 * Produces question and header records as the program stores them. makeQuestion gives a two-option
 * record whose first option is correct. The writers encode each record and store it as a
 * fixed-length record of its layout's length through RecordFile.
 */
#pragma once
// Writes small test folders for tests: a header and question records through the record layer.
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"

namespace quiz::testing {

inline QuestionRecord makeQuestion(const std::string& id, const std::string& category,
                                   const std::string& text = "Question?") {
  QuestionRecord q;
  q.id = id;
  q.kind = "2";
  q.category = category;
  q.text = text;
  q.weight = "1";
  q.lastCorrect = "0";
  q.options[0] = "Yes";
  q.options[1] = "No";
  q.correct[0] = "1";
  q.correct[1] = "0";
  return q;
}

inline void writeQuestions(const std::string& path, const std::vector<QuestionRecord>& questions) {
  RecordFile file(path, layout::question::kLength);
  // Record numbers start at 1, so questions[0] becomes record 1 and questions[i] record i+1.
  for (size_t i = 0; i < questions.size(); ++i) file.write(i + 1, *encodeQuestion(questions[i]));
}

inline void writeHeader(const std::string& path, const TestHeader& header) {
  // The header is record 1 of its own file.
  RecordFile(path, layout::header::kLength).write(1, *encodeHeader(header));
}

}  // namespace quiz::testing
