#include "script/script_loader.h"

#include <algorithm>

#include "common/vbtext.h"

namespace quiz::script {

namespace {

// Limits that keep a hostile or broken script from growing without end.
constexpr int kMaxIncludeExpansions = 1000;
constexpr size_t kMaxExpandedSize = 8u << 20;

int lineOf(std::string_view text, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

size_t findIgnoreCase(std::string_view hay, std::string_view needle, size_t from) {
  const size_t at = vb::inStr(hay, needle, from + 1, true);
  return at == 0 ? std::string_view::npos : at - 1;
}

std::string withoutTabs(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\t') out += c;
  return out;
}

// Splits a CR LF text into its lines (the empty piece after the last CR LF is not a line).
std::vector<std::string> crlfLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct IncludedRegion {
  size_t start, end;
  std::string id;
};

}  // namespace

std::string describeProblem(const ScriptProblem& problem) {
  std::string text = problem.line > 0 ? "Line " + std::to_string(problem.line) + ": " + problem.message
                                      : problem.message;
  if (!problem.statement.empty()) text += "\r\n\r\n" + problem.statement;
  return text;
}

std::string normalizeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) {
      out.append(text.substr(i));
      out += "\r\n";
      break;
    }
    out.append(text.substr(i, end - i));
    out += "\r\n";
    i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return out;
}

std::string expandIncludes(std::string text, const IncludeReader& read, ScriptProblems& problems) {
  static constexpr std::string_view kDirective = "#INCLUDE ";
  std::vector<IncludedRegion> regions;
  int expansions = 0;
  size_t from = 0;
  for (;;) {
    const size_t pos = findIgnoreCase(text, kDirective, from);
    if (pos == std::string::npos) break;
    // A directive can only start before the last insertion when the text in front of it and the
    // inserted text form one together; look back a little for that.
    from = pos > kDirective.size() ? pos - kDirective.size() : 0;
    const size_t nameStart = pos + kDirective.size();
    size_t cr = text.find('\r', nameStart);
    if (cr == std::string::npos) cr = text.size();
    const size_t lineEnd = (cr + 1 < text.size() && text[cr + 1] == '\n') ? cr + 2 : std::min(cr + 1, text.size());
    const std::string name = vb::trim(std::string_view(text).substr(nameStart, cr - nameStart));
    const int line = lineOf(text, pos);

    std::string content, id;
    if (!read(name, content, id)) {
      problems.push_back({line, "The include file \"" + name + "\" cannot be read.", {}});
      text.erase(pos, cr - pos);
      continue;
    }
    const bool inChain = std::any_of(regions.begin(), regions.end(), [&](const IncludedRegion& r) {
      return r.start <= pos && pos < r.end && r.id == id;
    });
    if (inChain) {
      problems.push_back({line, "The include file \"" + name + "\" includes itself.", {}});
      text.erase(pos, cr - pos);
      continue;
    }
    const std::string included = normalizeLineBreaks(content);
    if (++expansions > kMaxIncludeExpansions || text.size() + included.size() > kMaxExpandedSize) {
      problems.push_back({line, "The includes of the script expand too far; \"" + name + "\" and later includes are left out.", {}});
      text.erase(pos, cr - pos);
      // Remove the remaining directives so that none of them runs as a statement.
      for (size_t at = findIgnoreCase(text, kDirective, pos); at != std::string::npos;
           at = findIgnoreCase(text, kDirective, at)) {
        size_t end = text.find('\r', at);
        if (end == std::string::npos) end = text.size();
        text.erase(at, end - at);
      }
      break;
    }
    const size_t removed = lineEnd - pos;
    const long long delta = static_cast<long long>(included.size()) - static_cast<long long>(removed);
    for (auto& r : regions) {
      if (r.start >= lineEnd) {
        r.start = static_cast<size_t>(static_cast<long long>(r.start) + delta);
        r.end = static_cast<size_t>(static_cast<long long>(r.end) + delta);
      } else if (r.end > pos) {
        r.end = static_cast<size_t>(std::max<long long>(static_cast<long long>(pos), static_cast<long long>(r.end) + delta));
      }
    }
    text.replace(pos, removed, included);
    regions.push_back({pos, pos + included.size(), id});
  }
  return text;
}

std::string rewriteForLoops(std::string_view text, std::vector<std::string>& loopSubs, ScriptProblems& problems) {
  std::vector<std::string> lines = crlfLines(text);
  std::vector<std::string> plain(lines.size());  // TAB-free, trimmed
  std::vector<std::string> lowered(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    plain[i] = vb::trim(withoutTabs(lines[i]));
    lowered[i] = vb::lcase(plain[i]);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (plain[i].size() <= 4 || lowered[i].compare(0, 4, "for ") != 0) continue;
    const int line = static_cast<int>(i) + 1;
    const std::vector<std::string> words = vb::split(plain[i], " ");
    if (words.size() < 6 || vb::trim(words[1]).empty()) {
      problems.push_back({line, "A for line needs the form \"for variable = start to end\".", plain[i]});
      continue;
    }
    const std::string v = vb::trim(words[1]);
    const std::string s = vb::trim(words[3]);
    const std::string e = vb::trim(words[5]);
    const std::string wanted = "next " + vb::lcase(v);
    size_t j = i + 1;
    while (j < lines.size() && lowered[j] != wanted) ++j;
    if (j >= lines.size()) {
      problems.push_back({line, "The for loop has no \"next " + v + "\" line.", plain[i]});
      continue;
    }
    const std::string name = std::string(kLoopSubPrefix) + std::to_string(i) + std::string(kLoopSubSuffix);
    lines[i] = v + " = " + s + " :: " + name;
    lines[j] = v + " = " + v + " + 1 :: If " + v + " <= " + e + " :: Call " + name + " :: End If :: End " + name;
    for (size_t k : {i, j}) {
      plain[k] = vb::trim(withoutTabs(lines[k]));
      lowered[k] = vb::lcase(plain[k]);
    }
    loopSubs.push_back(vb::lcase(name));
  }
  std::string out;
  out.reserve(text.size() + 64);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::vector<std::string> splitStatements(std::string_view text) {
  std::string joined = vb::replaceAll(text, " _\r\n", "");
  joined = vb::replaceAll(joined, " :: ", "\r\n");
  std::vector<std::string> out;
  for (const std::string& line : crlfLines(joined)) {
    const std::string t = vb::trim(line);
    if (t.size() <= 1 || t[0] == '\'' || t.compare(0, 2, "//") == 0) continue;
    out.push_back(vb::trim(withoutTabs(line)));
  }
  return out;
}

ProcessedScript processScript(std::string_view text, const IncludeReader& read) {
  ProcessedScript result;
  std::string work = normalizeLineBreaks(text);
  work = expandIncludes(std::move(work), read, result.problems);
  work = rewriteForLoops(work, result.loopSubs, result.problems);
  result.lines = splitStatements(work);
  if (result.lines.size() > static_cast<size_t>(kRuntimeScriptLines))
    result.problems.push_back(tooManyLinesProblem(result.lines.size()));
  return result;
}

ScriptProblem tooManyLinesProblem(size_t lines) {
  return {kRuntimeScriptLines + 1,
          "The script has " + std::to_string(lines) + " statements; only the first " +
              std::to_string(kRuntimeScriptLines) + " are kept.",
          {}};
}

std::vector<std::string> questionScriptLines(std::string_view field, ScriptProblems* problems) {
  std::vector<std::string> lines;
  std::string current;
  size_t dropped = 0;
  for (size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c != '\r') {
      if (c != '\t') current += c;
      continue;
    }
    ++i;  // the LF after the CR
    if (lines.size() < static_cast<size_t>(kQuestionScriptLines)) lines.push_back(current);
    else ++dropped;
    current.clear();
  }
  if (dropped > 0 && problems)
    problems->push_back({kQuestionScriptLines + 1,
                         "The question script has " + std::to_string(kQuestionScriptLines + dropped) +
                             " lines; lines after line " + std::to_string(kQuestionScriptLines) + " are dropped.",
                         {}});
  return lines;
}

ScriptProblems presetVariables(const LineTable& table, Variables& variables) {
  ScriptProblems problems;
  for (int i = 1; i <= table.count(); ++i) {
    const std::string& lowered = table.lowered(i);
    if (lowered.size() < 8 || lowered.compare(0, 5, "set %") != 0) continue;
    const char kind = lowered[5];
    if (kind != 'v' && kind != 's') continue;
    size_t d = 6;
    while (d < lowered.size() && lowered[d] >= '0' && lowered[d] <= '9') ++d;
    if (d == 6 || d >= lowered.size() || lowered[d] != '%' || lowered[6] == '0' || d - 6 > 2) continue;
    const int j = std::stoi(lowered.substr(6, d - 6));
    if (j > variables.limit()) continue;
    const std::string rest = table.line(i).substr(d + 1);
    if (kind == 's') {
      variables.setText(j, rest);
    } else {
      if (!vb::isNumeric(rest))
        problems.push_back({i, "The preset of %V" + std::to_string(j) + "% is not a number.", table.line(i)});
      variables.setNumber(j, vb::val(rest));
    }
  }
  return problems;
}

}  // namespace quiz::script
