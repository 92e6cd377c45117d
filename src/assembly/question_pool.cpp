#include "assembly/question_pool.h"

#include "common/vbtext.h"

namespace quiz::assembly {

namespace {
// The empty text occurs in every text, so an empty match restricts nothing.
bool occurs(const std::string& hay, const std::string& needle) {
  return needle.empty() || hay.find(needle) != std::string::npos;
}
bool restricts(const std::string& value) { return !value.empty() && value != "ALL"; }
}  // namespace

void Criteria::apply(const Statement& s) {
  switch (s.kind) {
    case StatementKind::Rule: *this = afterRule(); break;
    case StatementKind::WeightRange:
    case StatementKind::Weight:
      lowWeight = s.lowWeight;
      highWeight = s.highWeight;
      break;
    case StatementKind::Category: category = s.value; break;
    case StatementKind::Question: question = s.value; break;
    case StatementKind::Answer: answer = s.value; break;
    case StatementKind::ScriptTag: scriptTag = s.value; break;
    case StatementKind::Use: count = s.value; break;
    case StatementKind::Ignored: break;
  }
}

NeededMembers neededMembers(const std::vector<Statement>& statements, bool flash) {
  NeededMembers needed;
  for (const Statement& s : statements) {
    if (!s.problem.empty()) break;  // the assembly stops there
    if (s.kind == StatementKind::Question && restricts(s.value)) needed.matchText = true;
    if (s.kind == StatementKind::Answer && restricts(s.value)) needed.optionLine = true;
    if (s.kind == StatementKind::ScriptTag && restricts(s.value) && (flash || s.value != kMissedOnly))
      needed.script = true;
  }
  return needed;
}

std::string questionMatchText(const std::string& resolvedText, const std::string& id, bool flash) {
  if (flash) return resolvedText;
  return resolvedText + "\r\nqid" + vb::right(id, 6) + "\r\n";
}

CriteriaTest::CriteriaTest(const Criteria& criteria, bool flash)
    : criteria_(criteria),
      missedOnly_(!flash && criteria.scriptTag == kMissedOnly),
      anyCategory_(criteria.category == "ALL"),
      anyQuestion_(criteria.question == "ALL"),
      anyAnswer_(criteria.answer == "ALL"),
      anyTag_(criteria.scriptTag == "ALL"),
      question_(vb::lcase(criteria.question)),
      answer_(vb::lcase(criteria.answer)),
      tag_(vb::lcase(criteria.scriptTag)) {}

bool CriteriaTest::meets(const Candidate& c) const {
  if (missedOnly_) return !c.lastCorrect;
  return (anyCategory_ || criteria_.category == c.category) && (anyQuestion_ || occurs(c.matchText, question_)) &&
         (anyAnswer_ || occurs(c.optionLine, answer_)) && (anyTag_ || occurs(c.script, tag_)) &&
         c.weight >= criteria_.lowWeight && c.weight <= criteria_.highWeight;
}

}  // namespace quiz::assembly
