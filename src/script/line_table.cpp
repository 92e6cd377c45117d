/*
 * Builds a LineTable as vectors of capacity + 1 slots, so that entries are indexed from 1 and slot
 * 0 holds the filler. Each entry keeps its trimmed text, a lower-cased copy, a kind that marks "if
 * " and "end if" lines, and a map from lower-cased text to positions. The constructor clears the
 * table, so it starts out as all filler.
 */
#include "script/line_table.h"

#include <algorithm>

#include "common/vbtext.h"

namespace quiz::script {

LineTable::LineTable(int capacity, std::string_view filler)
    : capacity_(capacity), filler_(filler), loweredFiller_(vb::lcase(filler)) {
  clear();
}

void LineTable::assign(const std::vector<std::string>& lines, bool scanAll) {
  // Extra lines are dropped: 2500 lines given to a 2000-entry table keep entries 1..2000.
  count_ = static_cast<int>(std::min(lines.size(), static_cast<size_t>(capacity_)));
  lines_.assign(static_cast<size_t>(capacity_) + 1, filler_);
  lowered_.assign(static_cast<size_t>(capacity_) + 1, loweredFiller_);
  index_.clear();
  for (int i = 1; i <= count_; ++i) {
    lines_[i] = vb::trim(lines[static_cast<size_t>(i - 1)]);
    lowered_[i] = vb::lcase(lines_[i]);
  }
  kinds_.assign(static_cast<size_t>(capacity_) + 1, LineKind::Other);
  for (int i = 1; i <= capacity_; ++i) {
    const std::string& l = lowered_[static_cast<size_t>(i)];
    if (l == "end if") kinds_[static_cast<size_t>(i)] = LineKind::EndIf;
    else if (l.size() >= 3 && l.compare(0, 3, "if ") == 0) kinds_[static_cast<size_t>(i)] = LineKind::If;
  }
  const int scanned = scanAll ? capacity_ : count_;
  // Positions are pushed in ascending order. With scanAll, every filler entry past count is also
  // indexed under the lower-cased filler.
  for (int i = 1; i <= scanned; ++i) index_[lowered_[i]].push_back(i);
}

const std::vector<int>& LineTable::positionsOf(const std::string& key) const {
  const auto it = index_.find(key);
  // An unknown key gets the shared empty vector, so the returned reference stays valid.
  return it == index_.end() ? none_ : it->second;
}

}  // namespace quiz::script
