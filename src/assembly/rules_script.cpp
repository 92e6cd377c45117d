/*
 * Turns rules-script text into statements and builds scripts from preset choices. parseStatement
 * trims a line, tests keywords without regard to case, and hands values to delimited or weights.
 * Empty or unknown lines come back as a default Statement. rulesLines splits text on any line
 * break, and translatePreset writes a RULE, optional match and USE script with CR LF endings.
 */
#include "assembly/rules_script.h"

#include "common/vbtext.h"

namespace quiz::assembly {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value after a keyword: skip the keyword and the one character after it (normally a blank),
// then drop the first and last character, the delimiters.
Statement delimited(StatementKind kind, std::string_view line, size_t keywordLength) {
  Statement s;
  s.kind = kind;
  // vb::mid counts from 1. Example: "MATCH CATEGORY >Science<" has 14 keyword characters, so the
  // rest starts at character 16 as ">Science<" and the value is "Science".
  const std::string rest = vb::mid(line, static_cast<long long>(keywordLength) + 2);
  // The delimiters themselves are not checked. Exactly two characters give an empty value.
  if (rest.size() < 2) {
    s.problem = "the value needs a delimiter on each side";
    return s;
  }
  s.value = rest.substr(1, rest.size() - 2);
  return s;
}

Statement weights(StatementKind kind, char low, char high) {
  Statement s;
  s.kind = kind;
  if (!isDigit(low) || !isDigit(high)) {
    s.problem = "a weight must be a digit";
    return s;
  }
  s.lowWeight = low - '0';
  s.highWeight = high - '0';
  return s;
}

}  // namespace

Statement parseStatement(std::string_view rawLine) {
  const std::string line = vb::trim(rawLine);
  auto starts = [&](std::string_view keyword) { return vb::startsWithIgnoreCase(line, keyword); };
  if (line.empty()) return {};
  // Anything after RULE, such as the "10" in "RULE 10", is not read.
  if (starts("RULE")) return Statement{StatementKind::Rule, {}, 0, 0, {}};
  // This must come before "MATCH WEIGHT", its prefix. Example: "MATCH WEIGHT RANGE 4-6" gives
  // line[19] = '4' and the last character '6'. A shorter line gives ' ', which fails the digit
  // test.
  if (starts("MATCH WEIGHT RANGE")) {
    // The lowest weight stands at position 20 (after "MATCH WEIGHT RANGE "), the highest last.
    const char low = line.size() >= 20 ? line[19] : ' ';
    return weights(StatementKind::WeightRange, low, line.back());
  }
  // The last character is both bounds: "match weight 7" selects 7 to 7.
  if (starts("MATCH WEIGHT")) return weights(StatementKind::Weight, line.back(), line.back());
  if (starts("MATCH CATEGORY")) return delimited(StatementKind::Category, line, 14);
  if (starts("MATCH QUESTION")) return delimited(StatementKind::Question, line, 14);
  if (starts("MATCH ANSWER")) return delimited(StatementKind::Answer, line, 12);
  if (starts("MATCH SCRIPTTAG")) return delimited(StatementKind::ScriptTag, line, 15);
  // The value starts after "USE ": "use 10" gives "10".
  if (starts("USE")) return Statement{StatementKind::Use, vb::mid(line, 5), 0, 0, {}};
  return {};
}

std::vector<std::string> rulesLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // A CR LF pair is one break, while "\r\r" is two and yields an empty line. A final break adds
    // no empty line, so "a\r\nb\n" gives "a" and "b".
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::string rulesFileText(std::string_view rules) { return std::string(rules) + "\r\n"; }

std::optional<std::string> translatePreset(std::string_view name, std::string_view count) {
  const std::string n(name);
  auto starts = [&](std::string_view prefix) { return n.compare(0, prefix.size(), prefix) == 0; };
  std::optional<std::string> match;
  // This test ignores case, but the prefix tests below compare case exactly.
  if (n.empty() || vb::equalsIgnoreCase(n, "questions from any category or weight")) {
    // every question
  } else if (starts("Questions from")) {
    // "Questions from " is 15 characters long, so "Questions from Science" gives "match category
    // >Science<".
    match = "match category >" + vb::mid(n, 16) + "<";
  } else if (starts("Medium Q")) {
    match = "match weight range 4-6";
  } else if (starts("Hard Q")) {
    match = "match weight range 7-9";
  } else if (starts("Easy/Med")) {
    match = "match weight range 1-6";
  } else if (starts("Medium/H")) {
    match = "match weight range 4-9";
  } else if (starts("Balance Medium1")) {
    match = "match weight range 2-8";
  } else if (starts("Balance Medium2")) {
    match = "match weight range 3-7";
  } else if (starts("Balanced Easy")) {
    match = "match weight range 1-7";
  } else if (starts("Balanced Hard")) {
    match = "match weight range 3-9";
  } else if (starts("Only weight")) {
    // The character after "Only weight " is taken: "Only weight 5" gives "match weight 5".
    match = "match weight " + vb::mid(n, 13, 1);
  } else if (starts("Easy Q")) {
    match = "match weight range 1-3";
  } else {
    return std::nullopt;
  }
  // With no match line, the RULE defaults ("ALL", weights 0 to 9) take every question.
  std::string script = "RULE 10\r\n";
  if (match) script += *match + "\r\n";
  script += "use " + std::string(count) + "\r\n";
  return script;
}

std::string makingTestMessage(size_t j, size_t lineCount) {
  // Integer division truncates, so 2 of 3 lines shows 66. With no lines it shows 100.
  const size_t percent = lineCount == 0 ? 100 : j * 100 / lineCount;
  return "Making Test:  " + std::to_string(percent) + "% done";
}

}  // namespace quiz::assembly
