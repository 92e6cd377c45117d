/*
 * Turns a script's text into the statement list the engine runs, and also reads a question's own
 * script and its variable presets. processScript runs the steps in a fixed order: line breaks
 * become CR LF, #INCLUDE directives are replaced by the files they name, for/next pairs are
 * rewritten into named blocks, and the lines are cut into statements at " :: " and joined at " _".
 * A LineOrigins list follows every step, one entry per line, so each statement and each problem
 * can be traced to its file and line; problems and problemOrigins grow together.
 */
#include "script/script_loader.h"

#include <algorithm>

#include "common/vbtext.h"
#include "script/script_file.h"

namespace quiz::script {

namespace {

// Limits that keep a hostile or broken script from growing without end.
constexpr int kMaxIncludeExpansions = 1000;
constexpr size_t kMaxExpandedSize = kMaxScriptText;

// The result is 1-based: one plus the number of LFs before pos.
int lineOf(std::string_view text, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

size_t findIgnoreCase(std::string_view hay, std::string_view needle, size_t from) {
  // inStr takes and gives 1-based positions, with 0 for none; this turns them into 0-based
  // positions, with npos for none.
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

// A line number of 0 or less leaves out the "Line n: " prefix, and a statement, when present,
// follows after a blank line.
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
  // Every CR, LF or CR LF becomes one CR LF, and a last line without a break gets one: "a\rb\n\nc"
  // gives "a\r\nb\r\n\r\nc\r\n". Empty text stays empty.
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

std::string expandIncludes(std::string text, const IncludeReader& read, ScriptProblems& problems,
                           LineOrigins* origins, LineOrigins* problemOrigins) {
  static constexpr std::string_view kDirective = "#INCLUDE ";
  // Before any expansion, every line comes from the script itself: it gets an empty file name and
  // its own line number.
  if (origins) {
    origins->clear();
    const size_t lines = crlfLines(text).size();
    for (size_t i = 0; i < lines; ++i) origins->push_back({std::string(), static_cast<int>(i) + 1});
  }
  // The origin of the text's line `line` (1-based).
  const auto originOf = [&](int line) {
    return origins && line >= 1 && static_cast<size_t>(line) <= origins->size() ? (*origins)[static_cast<size_t>(line) - 1]
                                                                                : LineOrigin{};
  };
  const auto problem = [&](int line, std::string message) {
    problems.push_back({line, std::move(message), {}});
    if (problemOrigins) problemOrigins->push_back(originOf(line));
  };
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
    // The name runs to the CR and is trimmed, so "#include  lib.txt " names "lib.txt", since the
    // directive is found in any case.
    const std::string name = vb::trim(std::string_view(text).substr(nameStart, cr - nameStart));
    const int line = lineOf(text, pos);

    std::string content, id;
    if (!read(name, content, id)) {
      problem(line, "The include file \"" + name + "\" cannot be read.");
      // Erasing only up to the CR keeps the line break, so the line count and the origins stay as
      // they were.
      text.erase(pos, cr - pos);
      continue;
    }
    // A directive that sits inside text inserted by a file with the same id means that file has
    // reached itself, directly or through other files.
    const bool inChain = std::any_of(regions.begin(), regions.end(), [&](const IncludedRegion& r) {
      return r.start <= pos && pos < r.end && r.id == id;
    });
    if (inChain) {
      problem(line, "The include file \"" + name + "\" includes itself.");
      text.erase(pos, cr - pos);
      continue;
    }
    const std::string included = normalizeLineBreaks(content);
    // Both limits are checked before inserting, so an insertion never makes the text longer than
    // kMaxExpandedSize.
    if (++expansions > kMaxIncludeExpansions || text.size() + included.size() > kMaxExpandedSize) {
      problem(line, "The includes of the script expand too far; \"" + name + "\" and later includes are left out.");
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
    // The directive is replaced together with its line break. For "#INCLUDE lib\r\n" (14 bytes)
    // and an included "a\r\nb\r\n" (6 bytes), delta is -8.
    const size_t removed = lineEnd - pos;
    const long long delta = static_cast<long long>(included.size()) - static_cast<long long>(removed);
    // Regions after the directive move by delta. A region that holds the directive, an enclosing
    // include, has its end moved instead, never below pos.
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
    if (origins && line >= 1 && static_cast<size_t>(line) <= origins->size()) {
      // The directive's line gives way to the included lines (the text in front of the directive
      // joins the first of them).
      const auto at = origins->begin() + (line - 1);
      const auto after = origins->erase(at);
      const size_t count = crlfLines(included).size();
      LineOrigins inserted;
      for (size_t i = 0; i < count; ++i) inserted.push_back({name, static_cast<int>(i) + 1});
      origins->insert(after, inserted.begin(), inserted.end());
    }
  }
  return text;
}

std::string rewriteForLoops(std::string_view text, std::vector<std::string>& loopSubs, ScriptProblems& problems,
                            const LineOrigins* origins, LineOrigins* problemOrigins) {
  std::vector<std::string> lines = crlfLines(text);
  std::vector<std::string> plain(lines.size());  // TAB-free, trimmed
  std::vector<std::string> lowered(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    plain[i] = vb::trim(withoutTabs(lines[i]));
    lowered[i] = vb::lcase(plain[i]);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    // A candidate is a line that, with tabs removed, trimmed and lowered, starts with "for " and
    // has more after it.
    if (plain[i].size() <= 4 || lowered[i].compare(0, 4, "for ") != 0) continue;
    const int line = static_cast<int>(i) + 1;
    const auto problem = [&](std::string message) {
      problems.push_back({line, std::move(message), plain[i]});
      if (problemOrigins) problemOrigins->push_back(origins && i < origins->size() ? (*origins)[i] : LineOrigin{});
    };
    // Words are split at single spaces, so "for i = 1 to 10" gives variable i, start 1 and end 10
    // from words 1, 3 and 5; words 2 and 4 are not checked.
    const std::vector<std::string> words = vb::split(plain[i], " ");
    if (words.size() < 6 || vb::trim(words[1]).empty()) {
      problem("A for line needs the form \"for variable = start to end\".");
      continue;
    }
    const std::string v = vb::trim(words[1]);
    const std::string s = vb::trim(words[3]);
    const std::string e = vb::trim(words[5]);
    const std::string wanted = "next " + vb::lcase(v);
    // The partner is the first later line that reads "next" and the variable, in any case.
    size_t j = i + 1;
    while (j < lines.size() && lowered[j] != wanted) ++j;
    if (j >= lines.size()) {
      problem("The for loop has no \"next " + v + "\" line.");
      continue;
    }
    // The name holds the for line's 0-based index in the expanded text, so each loop gets a name
    // of its own.
    const std::string name = std::string(kLoopSubPrefix) + std::to_string(i) + std::string(kLoopSubSuffix);
    lines[i] = v + " = " + s + " :: " + name;
    // The next line becomes the increment, a call of the block while the variable is at most the
    // end, and the block's end.
    lines[j] = v + " = " + v + " + 1 :: If " + v + " <= " + e + " :: Call " + name + " :: End If :: End " + name;
    // Refreshing both copies means a later for line that uses the same variable cannot pair with
    // this loop's rewritten "next" line.
    for (size_t k : {i, j}) {
      plain[k] = vb::trim(withoutTabs(lines[k]));
      lowered[k] = vb::lcase(plain[k]);
    }
    loopSubs.push_back(vb::lcase(name));
  }
  std::string out;
  out.reserve(text.size() + 64);
  // Each line gets its CR LF back, so the line count still matches the origins from expansion.
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::vector<std::string> splitStatements(std::string_view text, const LineOrigins* origins,
                                         LineOrigins* statementOrigins) {
  const std::vector<std::string> physical = crlfLines(text);
  // Whether line k was ended by a line break (all but a last line without one).
  const auto ended = [&](size_t k) { return k + 1 < physical.size() || text.ends_with("\r\n"); };
  std::vector<std::string> out;
  for (size_t k = 0; k < physical.size();) {
    const size_t first = k;
    // " _" at the end of a line joins the next line to it.
    std::string logical;
    std::vector<size_t> starts;  // where each joined line begins in `logical`
    while (k < physical.size()) {
      const std::string& l = physical[k];
      const bool joins = ended(k) && l.ends_with(" _");
      starts.push_back(logical.size());
      // The " _" is cut off, its space included: "x = a + _" followed by "b" gives "x = a +b". A
      // last line with no break never joins, so its " _" stays.
      logical.append(l, 0, joins ? l.size() - 2 : l.size());
      ++k;
      if (!joins) break;
    }
    // The origin of the line that holds position `at` of the joined line.
    const auto originAt = [&](size_t at) {
      // starts is ascending, so the last start not after `at` names the line that `at` falls in.
      // For "a = 1 _" and " :: b = 2", starts are 0 and 5, and "b = 2", found at 9, comes from the
      // second line.
      const size_t part = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
      return origins && first + part < origins->size() ? (*origins)[first + part] : LineOrigin{};
    };
    for (size_t from = 0; from <= logical.size();) {
      size_t end = logical.find(" :: ", from);
      if (end == std::string::npos) end = logical.size();
      for (const std::string& line : crlfLines(std::string_view(logical).substr(from, end - from))) {
        const std::string t = vb::trim(line);
        // Pieces of one character or less, and ' or // comments, are dropped.
        if (t.size() <= 1 || t[0] == '\'' || t.compare(0, 2, "//") == 0) continue;
        out.push_back(vb::trim(withoutTabs(line)));
        if (statementOrigins) statementOrigins->push_back(originAt(from));
      }
      // Skips the four bytes of " :: ". A separator at the very end leaves one empty piece, which
      // adds nothing.
      from = end + 4;
    }
  }
  return out;
}

ProcessedScript processScript(std::string_view text, const IncludeReader& read) {
  ProcessedScript result;
  LineOrigins lineOrigins;
  std::string work = normalizeLineBreaks(text);
  work = expandIncludes(std::move(work), read, result.problems, &lineOrigins, &result.problemOrigins);
  work = rewriteForLoops(work, result.loopSubs, result.problems, &lineOrigins, &result.problemOrigins);
  result.lines = splitStatements(work, &lineOrigins, &result.origins);
  // Every statement is still returned here. The problem is numbered one past the limit and gets an
  // empty origin, which keeps problemOrigins parallel to problems.
  if (result.lines.size() > static_cast<size_t>(kRuntimeScriptLines)) {
    result.problems.push_back(tooManyLinesProblem(result.lines.size()));
    result.problemOrigins.emplace_back();
  }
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
    // Tabs are dropped and each CR ends a line, with the byte after it skipped as its LF; text
    // after the last CR does not become a line.
    if (c != '\r') {
      if (c != '\t') current += c;
      continue;
    }
    ++i;  // the LF after the CR
    // Lines past kQuestionScriptLines are counted rather than kept, and one problem reports the
    // total.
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
    // Only lines of the form "set %V<n>%value" or "set %S<n>%value" count as presets; "set %v1%"
    // is the shortest at 8 characters.
    if (lowered.size() < 8 || lowered.compare(0, 5, "set %") != 0) continue;
    const char kind = lowered[5];
    if (kind != 'v' && kind != 's') continue;
    size_t d = 6;
    while (d < lowered.size() && lowered[d] >= '0' && lowered[d] <= '9') ++d;
    // The number has one or two digits and no leading 0. "set %v12%3.5" gives variable 12 and
    // "3.5", while "%v05%" and "%v123%" are skipped.
    if (d == 6 || d >= lowered.size() || lowered[d] != '%' || lowered[6] == '0' || d - 6 > 2) continue;
    const int j = std::stoi(lowered.substr(6, d - 6));
    if (j > variables.limit()) continue;
    // The value is taken from the line as written, so a text preset keeps its case.
    const std::string rest = table.line(i).substr(d + 1);
    if (kind == 's') {
      variables.setText(j, rest);
    } else {
      // A value that is not numeric is reported, but it is still stored as vb::val reads it.
      if (!vb::isNumeric(rest))
        problems.push_back({i, "The preset of %V" + std::to_string(j) + "% is not a number.", table.line(i)});
      variables.setNumber(j, vb::val(rest));
    }
  }
  return problems;
}

}  // namespace quiz::script
