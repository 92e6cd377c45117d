#pragma once
// The line tables the executor runs: the test's runtime script (`RuntimeScript`, up to 2000
// statements) and the current question's own script (`QuestionScript`, 100 entries). Each entry
// is one trimmed statement; entries past the last line hold a filler that is no statement. The
// lower-cased form of every entry and an index of entries by that form are kept, so block and sub
// heads are found without scanning the table.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quiz::script {

inline constexpr int kRuntimeScriptLines = 2000;
inline constexpr int kQuestionScriptLines = 100;
inline constexpr std::string_view kRuntimeFiller = "\\";
inline constexpr std::string_view kQuestionFiller = "NA";

class LineTable {
 public:
  LineTable(int capacity, std::string_view filler);

  // Fills entries 1.. with the lines (each trimmed here), the rest with the filler. count becomes
  // the number of lines kept (at most the capacity). scanAll makes head lookups cover every entry
  // (the question table is scanned over all 100 entries), not only 1..count.
  void assign(const std::vector<std::string>& lines, bool scanAll = false);
  void clear() { assign({}); }

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  // Entry i (1-based); outside 1..capacity the filler.
  const std::string& line(int i) const { return inside(i) ? lines_[i] : filler_; }
  // Entry i lower-cased.
  const std::string& lowered(int i) const { return inside(i) ? lowered_[i] : loweredFiller_; }
  // Whether entry i is "end if" / begins with "if " (any case), looked up by the if handling.
  bool isEndIf(int i) const { return inside(i) && kinds_[static_cast<size_t>(i)] == LineKind::EndIf; }
  bool startsIf(int i) const { return inside(i) && kinds_[static_cast<size_t>(i)] == LineKind::If; }
  // The entries (in order) whose lower-cased text equals key (key given in lower case).
  const std::vector<int>& positionsOf(const std::string& key) const;

 private:
  enum class LineKind : unsigned char { Other, If, EndIf };
  bool inside(int i) const { return i >= 1 && i <= capacity_; }
  std::vector<LineKind> kinds_;
  int capacity_;
  int count_ = 0;
  std::string filler_, loweredFiller_;
  std::vector<std::string> lines_, lowered_;
  std::unordered_map<std::string, std::vector<int>> index_;
  static inline const std::vector<int> none_;
};

}  // namespace quiz::script
