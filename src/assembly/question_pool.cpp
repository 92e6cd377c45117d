/*
 * Tests bank questions against the criteria of a rules script. Criteria::apply folds each
 * statement into a running criteria state, and neededMembers reads the statements up to the first
 * problem to decide which texts each candidate must carry. CandidateTable keeps one small entry
 * per question, with categories turned into numbers and texts stored only once some question has
 * them. CriteriaTest works out the "ALL" flags, the category number and the lowered match texts
 * once, so meets checks each entry cheaply. It holds a reference to the table, which must outlive
 * it and stay unchanged while it is used.
 */
#include "assembly/question_pool.h"

#include "common/vbtext.h"

namespace quiz::assembly {

namespace {
// The empty text occurs in every text, so an empty match restricts nothing.
bool occurs(const std::string& hay, const std::string& needle) {
  return needle.empty() || hay.find(needle) != std::string::npos;
}
// Both "" and "ALL" match every question, so only other values need a question's texts.
bool restricts(const std::string& value) { return !value.empty() && value != "ALL"; }
}  // namespace

void Criteria::apply(const Statement& s) {
  switch (s.kind) {
    // A RULE line resets every criterion, count included, to "ALL" and the weights 0 to 9.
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
    if (s.kind == StatementKind::ScriptTag && restricts(s.value)) {
      // Only in examrun, and only for exactly "<MISSED ONLY>", is the last-correct flag read
      // instead of the script text.
      if (!flash && s.value == kMissedOnly) needed.lastCorrect = true;
      else needed.script = true;
    }
  }
  return needed;
}

std::string questionMatchText(const std::string& resolvedText, const std::string& id, bool flash) {
  if (flash) return resolvedText;
  // Example: text "Q" with an id ending in "234567" gives "Q\r\nqid234567\r\n".
  return resolvedText + "\r\nqid" + vb::right(id, 6) + "\r\n";
}

void CandidateTable::reserve(size_t n) { entries_.reserve(n); }

void CandidateTable::clear() {
  entries_.clear();
  texts_.clear();
  categoryIds_.clear();
}

void CandidateTable::add(const std::string& category, double weight, bool lastCorrect, CandidateTexts texts) {
  // A repeated category keeps its first number: adding "A", "B", "A" gives 0, 1, 0.
  const auto id = categoryIds_.try_emplace(category, static_cast<uint32_t>(categoryIds_.size())).first->second;
  const bool hasTexts = !texts.matchText.empty() || !texts.optionLine.empty() || !texts.script.empty();
  // texts_ stays empty until the first question with texts. It is then padded with empty texts so
  // that texts_[i] matches entries_[i], and every later add pushes.
  if (hasTexts && texts_.size() < entries_.size()) texts_.resize(entries_.size());
  if (hasTexts || !texts_.empty()) texts_.push_back(std::move(texts));
  entries_.push_back({id, lastCorrect, weight});
}

uint32_t CandidateTable::categoryId(const std::string& category) const {
  const auto hit = categoryIds_.find(category);
  // An unknown category gets kNoCategory, which no entry holds, so a named category that is absent
  // from the bank matches nothing.
  return hit == categoryIds_.end() ? kNoCategory : hit->second;
}

CriteriaTest::CriteriaTest(const Criteria& criteria, const CandidateTable& table, bool flash)
    : table_(table),
      missedOnly_(!flash && criteria.scriptTag == kMissedOnly),
      anyCategory_(criteria.category == "ALL"),
      anyQuestion_(criteria.question == "ALL"),
      anyAnswer_(criteria.answer == "ALL"),
      anyTag_(criteria.scriptTag == "ALL"),
      category_(table.categoryId(criteria.category)),
      lowWeight_(criteria.lowWeight),
      highWeight_(criteria.highWeight),
      question_(vb::lcase(criteria.question)),
      answer_(vb::lcase(criteria.answer)),
      tag_(vb::lcase(criteria.scriptTag)) {}

bool CriteriaTest::meets(uint32_t question) const {
  const CandidateTable::Entry& e = table_.entries_[question];
  // Missed-only returns before the category and weight tests.
  if (missedOnly_) return !e.lastCorrect;
  if (!anyCategory_ && e.category != category_) return false;
  // Example: a weight of 5 passes 4 to 6. The initial 0 to 0 passes only weight 0.
  if (!(e.weight >= lowWeight_ && e.weight <= highWeight_)) return false;
  if (anyQuestion_ && anyAnswer_ && anyTag_) return true;
  static const CandidateTexts kNone;
  // Entries without a text slot read as empty texts: an empty needle still occurs, but any other
  // needle fails.
  const CandidateTexts& t = question < table_.texts_.size() ? table_.texts_[question] : kNone;
  return (anyQuestion_ || occurs(t.matchText, question_)) && (anyAnswer_ || occurs(t.optionLine, answer_)) &&
         (anyTag_ || occurs(t.script, tag_));
}

}  // namespace quiz::assembly
