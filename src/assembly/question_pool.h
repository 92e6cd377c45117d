#pragma once
// The criteria of the rules language and the bank questions they are tested on. Each bank
// question is read once into a small entry holding only what the criteria of the script look at;
// the draws then move numbers of entries between the pool and the drawn list.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assembly/rules_script.h"

namespace quiz::assembly {

inline constexpr const char* kMissedOnly = "<MISSED ONLY>";

// The criteria state kept from line to line.
struct Criteria {
  std::string category, question, answer, scriptTag, count;
  int lowWeight = 0;
  int highWeight = 0;

  // The state before the first RULE line: empty texts and the weights 0 to 0.
  static Criteria initial() { return {}; }
  // The state after a RULE line: "ALL" everywhere and the weights 0 to 9.
  static Criteria afterRule() { return {"ALL", "ALL", "ALL", "ALL", "ALL", 0, 9}; }
  // Carries out a statement that changes the criteria (not USE, not a line with a problem).
  void apply(const Statement& statement);
};

// Which members the criteria of a script can look at beyond category, weight and last-correct.
struct NeededMembers {
  bool matchText = false;   // a question match other than "ALL" or ""
  bool optionLine = false;  // an option match other than "ALL" or ""
  bool script = false;      // a script tag match other than "ALL" or "" (and the missed-only tag)
  bool lastCorrect = false; // a missed-only selection
  bool anyText() const { return matchText || optionLine || script; }
};
NeededMembers neededMembers(const std::vector<Statement>& statements, bool flash);

// The texts searched without regard to case, kept in small letters; empty unless needed.
struct CandidateTexts {
  std::string matchText;   // resolved question text [+ CR LF "qid" + last six of the id + CR LF]
  std::string optionLine;  // the eight option texts, each followed by a blank
  std::string script;      // the question script
};

// The question match text of a question: its resolved text, and in examrun a line "qid" followed
// by the last six characters of its id.
std::string questionMatchText(const std::string& resolvedText, const std::string& id, bool flash);

// What the criteria read of every bank question, in bank order.
class CandidateTable {
 public:
  void reserve(size_t n);
  void add(const std::string& category, double weight, bool lastCorrect, CandidateTexts texts = {});
  size_t size() const { return entries_.size(); }
  void clear();

 private:
  friend class CriteriaTest;
  static constexpr uint32_t kNoCategory = UINT32_MAX;
  struct Entry {
    uint32_t category;  // number in categoryIds_
    bool lastCorrect;   // the last-correct flag is "1"
    double weight;
  };
  uint32_t categoryId(const std::string& category) const;

  std::vector<Entry> entries_;
  std::vector<CandidateTexts> texts_;  // empty when no question has texts
  std::unordered_map<std::string, uint32_t> categoryIds_;
};

// Whether a bank question meets the criteria. In examrun a script tag match of exactly
// "<MISSED ONLY>" selects by the last-correct flag alone.
class CriteriaTest {
 public:
  CriteriaTest(const Criteria& criteria, const CandidateTable& table, bool flash);
  bool meets(uint32_t question) const;

 private:
  const CandidateTable& table_;
  bool missedOnly_;
  bool anyCategory_, anyQuestion_, anyAnswer_, anyTag_;
  uint32_t category_;
  int lowWeight_, highWeight_;
  std::string question_, answer_, tag_;  // in small letters
};

}  // namespace quiz::assembly
