/*
 * Checks a runtime script or a question's script for structural faults, each reported with its
 * line. checkScriptParts loads the text, cuts it to the runtime table's size, runs checkStatements
 * and adds the problems of the "Set" presets; checkQuestionScript runs checkStatements on the
 * field's lines. checkStatements works on trimmed, lower-cased copies and leaves the problems
 * sorted by line.
 */
#include "script/script_check.h"
#include "script/vocabulary.h"

#include <algorithm>
#include <set>

#include "common/vbtext.h"
#include "script/arithmetic.h"

namespace quiz::script {

namespace {

constexpr std::string_view kRuntimeHeaders[] = {
    "onstart", "onshowquestion", "onselectquestion", "ontextsizechange", "onshowhelp", "onshowexplanation",
    "onshowexhibit", "onprintquestion", "onshowreport", "onend", "onsubmitform", "onshowhtmldocument",
    "onbutton1click", "onbutton2click", "onbutton3click", "onbutton4click", "onbutton5click", "initialize",
};
constexpr std::string_view kQuestionHeaders[] = {"oncorrect", "onincorrect", "onbuttonpress", "onclickoption",
                                                  "onclicklist", "onshowanswers", "ondisplay", "onview"};
constexpr std::string_view kWindowKeys[] = {
    "test", "bg", "explanation", "feedback", "help", "selectq", "scorereport", "reviewq", "exhibit", "hotspot",
    "draganddrop", "testbrowser", "email", "browser", "login", "msgbox", "prompt", "input", "inputdoc",
    "inputlist", "inputorder"};
constexpr std::string_view kWindowEvents[] = {"_load", "_resize", "_eventtimer"};

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first event suffix the header ends with decides: "test_load" is a window block,
// "splash_load" is not, since "splash" is no window key here.
bool isWindowBlock(std::string_view header) {
  for (auto e : kWindowEvents)
    if (endsWith(header, e)) {
      const std::string_view key = header.substr(0, header.size() - e.size());
      return std::find(std::begin(kWindowKeys), std::end(kWindowKeys), key) != std::end(kWindowKeys);
    }
  return false;
}

// Only the shape counts: no blank, and an event suffix at the end, whatever precedes it.
bool looksLikeWindowBlock(std::string_view header) {
  if (header.find(' ') != std::string_view::npos) return false;
  for (auto e : kWindowEvents)
    if (endsWith(header, e)) return true;
  return false;
}

bool isSingleWord(std::string_view s) { return !s.empty() && s.find(' ') == std::string_view::npos; }

// Receives the lowered header: "sub myproc" needs "end myproc", "onstart" needs "end onstart".
std::string endOf(const std::string& header) {
  // "onscore > 80" ends with "end onscore".
  if (header.compare(0, 7, "onscore") == 0) return "end onscore";
  if (header.compare(0, 4, "sub ") == 0) return "end " + header.substr(4);
  return "end " + header;
}

void checkStatements(const std::vector<std::string>& lines, bool question, ScriptProblems& problems) {
  std::vector<std::string> lowered(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) lowered[i] = vb::lcase(vb::trim(lines[i]));
  std::set<std::string> present(lowered.begin(), lowered.end());
  auto line = [](size_t i) { return static_cast<int>(i) + 1; };

  // Indices of ifs still open; an "end if" closes the latest one, and those left at the end are
  // reported.
  std::vector<size_t> openIfs;
  for (size_t i = 0; i < lowered.size(); ++i) {
    const std::string& l = lowered[i];
    if (l.compare(0, 3, "if ") == 0) {
      openIfs.push_back(i);
      if (splitCondition(std::string_view(lines[i]).substr(3)).op == CompareOp::None)
        problems.push_back({line(i), "The if has no comparison operator.", lines[i]});
    } else if (l == "end if") {
      if (openIfs.empty()) problems.push_back({line(i), "\"end if\" without its if.", lines[i]});
      else openIfs.pop_back();
    }

    const bool known = question ? isQuestionBlockHeader(l) : isRuntimeBlockHeader(l);
    const bool sub = l.compare(0, 4, "sub ") == 0 && l.size() > 4;
    if (known || sub) {
      const std::string end = endOf(l);
      // The end line may be anywhere after the header; nesting is not checked, so two blocks of
      // one name pass with a single end line.
      const bool ended = std::any_of(lowered.begin() + static_cast<long>(i) + 1, lowered.end(),
                                     [&](const std::string& x) { return x == end; });
      if (!ended) problems.push_back({line(i), "The block has no \"" + end + "\" line.", lines[i]});
      continue;
    }
    // A one-word line that is ended like a block, or that looks like an event or window block,
    // but that no event fires.
    const bool eventLike = isSingleWord(l) && l.compare(0, 2, "on") == 0 && l.size() > 2 && present.count("end " + l);
    // Reached only for lines that are no known header; in a question's script no window block is
    // known, so "test_load" is reported there too.
    if (eventLike || looksLikeWindowBlock(l))
      problems.push_back({line(i), "No event runs a block named \"" + lines[i] + "\".", lines[i]});
  }
  for (size_t i : openIfs) problems.push_back({line(i), "The if has no \"end if\" line.", lines[i]});
  // Stable, so problems of one line keep their order; the sort also covers problems already in the
  // list, such as those of questionScriptLines.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
}

}  // namespace

bool isRuntimeBlockHeader(std::string_view header) {
  if (std::find(std::begin(kRuntimeHeaders), std::end(kRuntimeHeaders), header) != std::end(kRuntimeHeaders))
    return true;
  return header.compare(0, 7, "onscore") == 0 || isWindowBlock(header);
}

bool isQuestionBlockHeader(std::string_view header) {
  return std::find(std::begin(kQuestionHeaders), std::end(kQuestionHeaders), header) != std::end(kQuestionHeaders);
}

ScriptCheck checkScriptParts(std::string_view text, const IncludeReader& read) {
  ProcessedScript processed = processScript(text, read);
  ScriptCheck check;
  check.loading = std::move(processed.problems);
  check.loadingOrigins = std::move(processed.problemOrigins);
  // Statements past kRuntimeScriptLines are dropped with their origins, so statement numbers and
  // origins stay paired.
  if (processed.lines.size() > static_cast<size_t>(kRuntimeScriptLines)) {
    processed.lines.resize(kRuntimeScriptLines);
    processed.origins.resize(kRuntimeScriptLines);
  }
  checkStatements(processed.lines, false, check.structure);
  // The presets are read from the table as loaded, padded with kRuntimeFiller; their problems join
  // the structural ones before the list is sorted again.
  LineTable table(kRuntimeScriptLines, kRuntimeFiller);
  table.assign(processed.lines);
  Variables variables;
  for (auto& p : presetVariables(table, variables)) check.structure.push_back(std::move(p));
  std::stable_sort(check.structure.begin(), check.structure.end(),
                   [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
  // Moved only after checkStatements and the table have used the lines.
  check.statements = std::move(processed.lines);
  check.origins = std::move(processed.origins);
  return check;
}

ScriptProblems checkScript(std::string_view text, const IncludeReader& read) {
  ScriptCheck check = checkScriptParts(text, read);
  // Loading problems first, then structural ones; the two are numbered differently and not merged
  // by line.
  ScriptProblems problems = std::move(check.loading);
  problems.insert(problems.end(), check.structure.begin(), check.structure.end());
  return problems;
}

ScriptProblems checkQuestionScript(std::string_view field) {
  ScriptProblems problems;
  const std::vector<std::string> lines = questionScriptLines(field, &problems);
  checkStatements(lines, true, problems);
  return problems;
}

// Window keys and events are listed as separate words; "onscore" stands for every header starting
// with it.
void blockNames(std::vector<std::string>& out) {
  for (auto h : kRuntimeHeaders) out.emplace_back(h);
  out.emplace_back("onscore");
  for (auto h : kQuestionHeaders) out.emplace_back(h);
  // A window block is a window's name and an event ("test" "_load").
  for (auto k : kWindowKeys) out.emplace_back(k);
  for (auto e : kWindowEvents) out.emplace_back(e);
}

}  // namespace quiz::script
