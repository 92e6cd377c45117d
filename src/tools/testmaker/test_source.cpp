/*
 * Lists where two sources differ by walking the header text members, the header colours and each
 * question's text members of both sources in the same order and comparing by position, so the
 * names come from the second source's walk. The headers and questions are copied because the
 * walkers hand out mutable references. Questions are compared pairwise up to the shorter list, and
 * a different count adds one "question count" entry.
 */
#include "tools/testmaker/test_source.h"

namespace quiz::testmaker {

std::vector<std::string> sourceDifferences(const TestSource& a, const TestSource& b) {
  std::vector<std::string> diffs;
  TestHeader ha = a.header, hb = b.header;
  std::vector<std::string> valuesA;
  forEachHeaderText(ha, [&](const std::string&, Field, std::string& m) { valuesA.push_back(m); });
  size_t i = 0;
  forEachHeaderText(hb, [&](const std::string& name, Field, std::string& m) {
    if (valuesA[i++] != m) diffs.push_back(name);
  });
  std::vector<HeaderColour> coloursA;
  forEachHeaderColour(ha, [&](const std::string&, size_t, HeaderColour& c) { coloursA.push_back(c); });
  i = 0;
  forEachHeaderColour(hb, [&](const std::string& name, size_t, HeaderColour& c) {
    if (!(coloursA[i++] == c)) diffs.push_back(name);
  });
  if (a.questions.size() != b.questions.size()) diffs.push_back("question count");
  for (size_t n = 0; n < a.questions.size() && n < b.questions.size(); ++n) {
    QuestionRecord qa = a.questions[n], qb = b.questions[n];
    std::vector<std::string> qvalues;
    forEachQuestionText(qa, [&](const std::string&, Field, std::string& m) { qvalues.push_back(m); });
    size_t j = 0;
    forEachQuestionText(qb, [&](const std::string& name, Field, std::string& m) {
      // Entries are numbered from 1, as in "question 2 weight".
      if (qvalues[j++] != m) diffs.push_back("question " + std::to_string(n + 1) + " " + name);
    });
  }
  if (a.script != b.script) diffs.push_back("script");
  if (a.binding != b.binding) diffs.push_back("script binding");
  return diffs;
}

}  // namespace quiz::testmaker
