/*
 * Reads a CSV question bank into the shared model. The text loses its byte order mark, the
 * separator is chosen from the first line, and splitRows cuts the text into rows that keep the
 * file line each starts on. readCsv then maps the header row's names to column indexes and turns
 * each later row into a Question. A row that cannot become a question adds a bank note and is
 * skipped; a field a question cannot hold goes to that question's lost notes.
 */
#include "tools/testmaker/formats/csv.h"

#include <map>

#include "tools/testmaker/source_text.h"

namespace quiz::testmaker::formats {

namespace {

// A quoted field with line breaks spans several file lines, so the next row's line is further down
// than its index suggests.
struct Row {
  int line = 0;
  std::vector<std::string> fields;
};

// Rows of comma (or semicolon) separated fields; a field in double quotes may hold the separator,
// line breaks and doubled quotes. A quote left open runs to the end and is reported.
std::vector<Row> splitRows(std::string_view s, char separator, std::vector<Note>& notes) {
  std::vector<Row> rows;
  Row row{1, {}};
  std::string field;
  int line = 1;
  // `any` marks a line that had a quote or a separator, so a line such as "," still gives a row
  // while a blank line does not; quoteLine keeps where an open quote began.
  bool quoted = false, any = false;
  int quoteLine = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < s.size() && s[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        // A CR inside quotes is dropped, so CR LF breaks inside a field become plain line feeds,
        // as Choice text expects.
        if (c != '\r') field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      quoteLine = line;
      any = true;
    } else if (c == separator) {
      row.fields.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line end; a lone CR ends a line on its own.
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      row.fields.push_back(field);
      // A blank line, or one holding only spaces, gives no row; a line "a" gives a row with one
      // field.
      if (any || !trimmed(field).empty()) rows.push_back(row);
      ++line;
      row = Row{line, {}};
      field.clear();
      any = false;
    } else {
      field += c;
    }
  }
  // The note points at the line where the quote opened, not at the end of the file.
  if (quoted) notes.push_back({quoteLine, "a quoted field is not closed; it runs to the end of the file"});
  row.fields.push_back(field);
  if (any || !trimmed(field).empty()) rows.push_back(row);
  return rows;
}

}  // namespace

Bank readCsv(std::string_view input) {
  Bank bank;
  std::string text = withoutBom(input);
  const std::string firstLine = text.substr(0, text.find('\n'));
  // When the whole text has no line feed, find gives npos and substr takes all of it. Example:
  // "text;a;b" has no comma but has a semicolon, so ';' is used; "text,a;b" keeps ','.
  const char separator = firstLine.find(',') == std::string::npos && firstLine.find(';') != std::string::npos ? ';' : ',';
  const std::vector<Row> rows = splitRows(text, separator, bank.notes);
  if (rows.empty()) {
    bank.notes.push_back({1, "the file has no header row"});
    return bank;
  }
  static const std::vector<std::string> kColumns = {"id", "category", "kind", "text", "a", "b", "c", "d", "e",
                                                    "f", "g", "h", "correct", "answers", "explanation", "weight"};
  std::map<std::string, size_t> column;
  for (size_t i = 0; i < rows[0].fields.size(); ++i) {
    // Names are trimmed and lowered, so " Text " matches "text" and the header "A" matches "a".
    const std::string name = lowerCase(trimmed(rows[0].fields[i]));
    bool known = false;
    for (const std::string& k : kColumns) known = known || k == name;
    if (!known) {
      bank.notes.push_back({rows[0].line, "the column '" + trimmed(rows[0].fields[i]) + "' is not one of id, category, "
                                          "kind, text, A to H, correct, answers, explanation, weight; it is not carried"});
    } else if (!column.emplace(name, i).second) {
      bank.notes.push_back({rows[0].line, "the column '" + name + "' is named twice; the first one is read"});
    }
  }
  if (!column.count("text")) {
    bank.notes.push_back({rows[0].line, "the header row names no 'text' column; nothing is read"});
    return bank;
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    const Row& row = rows[r];
    // A column the header does not name, or one beyond the end of a short row, reads as empty.
    auto get = [&](const std::string& name) -> std::string {
      auto it = column.find(name);
      return it == column.end() || it->second >= row.fields.size() ? std::string() : row.fields[it->second];
    };
    if (row.fields.size() > rows[0].fields.size())
      bank.notes.push_back({row.line, "the row has more fields than the header names; the extra ones are not carried"});
    Question q;
    q.line = row.line;
    q.name = trimmed(get("id"));
    q.category = trimmed(get("category"));
    q.text = get("text");
    q.explanation = get("explanation");
    q.weight = trimmed(get("weight"));
    const std::string kind = lowerCase(trimmed(get("kind")));
    const std::string answers = get("answers");
    std::vector<std::string> options;
    for (const char* letter : {"a", "b", "c", "d", "e", "f", "g", "h"}) options.push_back(trimmed(get(letter)));
    while (!options.empty() && options.back().empty()) options.pop_back();
    std::vector<bool> right(options.size(), false);
    size_t rightCount = 0;
    bool badLetter = false;
    for (const char c : get("correct")) {
      const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (u == ' ' || u == ',' || u == ';' || u == '\t') continue;
      // Example: "a, c" gives indexes 0 and 2; a letter named twice counts once toward rightCount.
      // A letter past the last kept option sets badLetter, and the whole row is skipped.
      const size_t at = static_cast<size_t>(u - 'A');
      if (u < 'A' || u > 'H' || at >= options.size()) {
        badLetter = true;
        continue;
      }
      if (!right[at]) ++rightCount;
      right[at] = true;
    }
    if (badLetter) {
      bank.notes.push_back({row.line, "'correct' names a letter without an option; the question is left out"});
      continue;
    }
    // With no kind, a non-blank answers column makes the question typed; each non-blank piece
    // between '|' marks becomes an accepted answer worth full marks.
    if (kind == "typed" || (kind.empty() && !trimmed(answers).empty())) {
      q.kind = Kind::Typed;
      for (const std::string& a : text::splitAll(answers, "|"))
        if (!trimmed(a).empty()) q.choices.push_back({trimmed(a), 100, ""});
      if (!options.empty()) q.lost.push_back({row.line, "the options of a typed question are not carried"});
    } else if (kind.empty() || kind == "single" || kind == "multiple") {
      q.kind = kind == "multiple" || (kind.empty() && rightCount > 1) ? Kind::Multiple : Kind::Single;
      for (size_t i = 0; i < options.size(); ++i) {
        // Example: a multiple question with correct "AC" gives A and C 50 each; a single one gives
        // 100 to every right letter. The rightCount check keeps the division away from zero.
        const double share = q.kind == Kind::Single || rightCount == 0 ? 100.0 : 100.0 / static_cast<double>(rightCount);
        q.choices.push_back({options[i], right[i] ? share : 0.0, ""});
      }
      if (!trimmed(answers).empty()) q.lost.push_back({row.line, "the answers of a choice question are not carried"});
    } else {
      bank.notes.push_back({row.line, "the kind '" + kind + "' is not single, multiple or typed; the question is left out"});
      continue;
    }
    bank.questions.push_back(std::move(q));
  }
  return bank;
}

}  // namespace quiz::testmaker::formats
