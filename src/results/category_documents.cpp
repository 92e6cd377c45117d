/*
 * Builds the category sections of the results documents from a Sitting, whose questions are
 * numbered from 1 to count(). categoryScores lists categories by the list-text rule, and counts
 * every trimmed category in one pass of countsByCategory. The standard text and HTML share
 * standardRows, which keeps distinct non-empty trimmed names in order of first appearance and
 * rounds each share once. categoryPoints alone compares raw, untrimmed category names.
 */
#include "results/category_documents.h"

#include <unordered_map>
#include <vector>

#include "common/vbtext.h"
#include "results/xml_escape.h"

namespace quiz::results {

namespace {

constexpr const char* kCrLf = "\r\n";

struct Counts {
  int correct = 0;
  int total = 0;
  double points = 0;
};

// Counts of every trimmed category, in one pass.
std::unordered_map<std::string, Counts> countsByCategory(const Sitting& sitting) {
  // Categories are keyed by their trimmed text, so " A" and "A" share one count; an empty category
  // gets a key too.
  std::unordered_map<std::string, Counts> counts;
  for (int n = 1; n <= sitting.count(); ++n) {
    Counts& c = counts[vb::trim(sitting.question(n).category)];
    const AnswerRecord& a = sitting.answer(n);
    ++c.total;
    if (isCorrect(a)) ++c.correct;
    c.points += questionPoints(a);
  }
  return counts;
}

// The pieces of the list text, each keeping its leading blank.
std::vector<std::string> listPieces(const Sitting& sitting) {
  std::string list;
  for (int n = 1; n <= sitting.count(); ++n) {
    // Each category adds " name," unless that exact text is already in the list. For example,
    // after " Sub Net," the entry " Net," is found inside it and is skipped.
    const std::string entry = " " + vb::trim(sitting.question(n).category) + ",";
    if (list.find(entry) == std::string::npos) list += entry;
  }
  // Splitting " A, B," gives " A", " B" and a trailing empty piece, which is dropped. A category
  // "X,Y" gives the pieces " X" and "Y", and their trimmed names match no key of the counts.
  std::vector<std::string> pieces = vb::split(list, ",");
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

struct StandardRow {
  std::string name;
  int correct = 0;
  int total = 0;
  long long pct = 0;
};

std::vector<StandardRow> standardRows(const Sitting& sitting) {
  std::vector<StandardRow> rows;
  std::unordered_map<std::string, size_t> index;
  for (int n = 1; n <= sitting.count(); ++n) {
    std::string name = vb::trim(sitting.question(n).category);
    if (name.empty()) continue;
    // try_emplace records a new name's row index only the first time, so rows keep the order of
    // first appearance.
    auto [it, added] = index.try_emplace(name, rows.size());
    if (added) rows.push_back({std::move(name), 0, 0, 0});
    StandardRow& r = rows[it->second];
    ++r.total;
    if (isCorrect(sitting.answer(n))) ++r.correct;
  }
  for (StandardRow& r : rows) {
    const double share = r.correct == 0 || r.total == 0 ? 0.0 : static_cast<double>(r.correct) / r.total * 100.0;
    // 0.1 is added before rounding half to even, so a share of 12.5 (1 of 8) gives 13 instead of
    // 12, and 2 of 3 (66.67) gives 67; no correct answers give 0.
    r.pct = vb::roundHalfEvenToInt(share + 0.1);
  }
  return rows;
}

}  // namespace

std::string categoryScores(const Sitting& sitting, CategoryScoreForm form) {
  if (sitting.count() == 0) return "N/A";
  const auto counts = countsByCategory(sitting);
  std::string out;
  for (const std::string& piece : listPieces(sitting)) {
    const std::string name = vb::trim(piece);
    const auto it = counts.find(name);
    // A piece with no matching key reports 0 of 0 and zero points.
    const Counts c = it == counts.end() ? Counts{} : it->second;
    const std::string correct = std::to_string(c.correct), total = std::to_string(c.total);
    const std::string points = wholePoints(c.points);
    switch (form) {
      case CategoryScoreForm::Column:
      case CategoryScoreForm::Flat:
        // Column and flat forms write the piece with its leading blank, while the XML form writes
        // the trimmed, escaped name.
        out += piece + (form == CategoryScoreForm::Column ? "\t\t" : " :  ") + correct + " of " + total +
               " correct. (" + points + " points)" + kCrLf;
        break;
      case CategoryScoreForm::Xml:
        out += std::string("<category>") + kCrLf + "<category_name>" + xmlEscape(name) + "</category_name>" + kCrLf +
               "<category_correct>" + correct + "</category_correct>" + kCrLf + "<category_questions>" + total +
               "</category_questions>" + kCrLf + "<category_points>" + points + "</category_points>" + kCrLf +
               "</category>" + kCrLf;
        break;
    }
  }
  if (form == CategoryScoreForm::Xml) out = std::string("<categoryscores>") + kCrLf + out + "</categoryscores>" + kCrLf;
  return out;
}

std::string standardCategoryText(const Sitting& sitting) {
  std::string out;
  for (const StandardRow& r : standardRows(sitting))
    out += r.name + " (" + std::to_string(r.correct) + " out of " + std::to_string(r.total) + " correct - " +
           std::to_string(r.pct) + "%) " + kCrLf;
  // Only the leading blanks of the whole text go; every line still ends with a blank and CR LF,
  // and no rows give "".
  return vb::ltrim(out);
}

std::string standardCategoryHtml(const Sitting& sitting) {
  std::string out =
      "<table border='0' cellpadding='6' cellspacing='0' style='border-collapse: collapse' bordercolor='#111111' "
      "width='100%'>";
  for (const StandardRow& r : standardRows(sitting)) {
    const std::string pct = std::to_string(r.pct);
    // The inner table's width is the percentage, so it draws as a bar: 67 gives width=67%.
    out += "<tr><td width='50%' style='border-left: 2px solid #C0C0C0; border-top: 2px solid #C0C0C0; "
           "border-bottom: 2px solid #C0C0C0;'><b><font face='Verdana' size='2'>" +
           r.name + " (" + std::to_string(r.correct) + " out of " + std::to_string(r.total) + " correct) " +
           "</font></b></td><td width='50%' style='border-right: 2px solid #C0C0C0; border-top: 2px solid #C0C0C0; "
           "border-bottom: 2px solid #C0C0C0; '><table border='2' cellpadding='0' cellspacing='0' "
           "style='border-collapse: collapse' bordercolor='#111111' width=" +
           pct + "% bgcolor='#0000FF'><tr><td width='100%' bgcolor='#0000FF' align=right><font face='verdana' size=2 "
           "color=white><b>" + pct + "%</b></font></td></tr></table></td></tr>";
  }
  return out + "</table>";
}

std::string categoryPoints(const Sitting& sitting, const std::string& name) {
  double points = 0;
  // Unlike the other documents here, the comparison is exact, so " A" does not match "A".
  for (int n = 1; n <= sitting.count(); ++n)
    if (sitting.question(n).category == name) points += questionPoints(sitting.answer(n));
  return wholePoints(points);
}

}  // namespace quiz::results
