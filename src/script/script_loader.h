#pragma once
// Turning a test's script text into the statements of the line table: line breaks, includes,
// for/next loops, continuation, separators, comments and one-character lines, TABs. Everything
// here works on texts in memory; reading files is the caller's (through an include reader), so
// every step can be tested without disk. Problems are recorded with their line and the work goes
// on, so one pass shows all of them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/line_table.h"
#include "script/script_problem.h"
#include "script/variables.h"

namespace quiz::script {

inline constexpr std::string_view kLoopSubPrefix = "QZS_7_";
inline constexpr std::string_view kLoopSubSuffix = "_SUB";

// Reads the file an include directive names (as written after "#INCLUDE "). Returns false when it
// cannot be read; id names the file uniquely (its resolved path), so an include of itself shows.
using IncludeReader = std::function<bool(const std::string& name, std::string& text, std::string& id)>;

// Where a line of the processed script comes from: the script itself (file empty) or an included
// file (its name as the directive writes it), and the line there (1-based; 0 when unknown).
struct LineOrigin {
  std::string file;
  int line = 0;
  bool operator==(const LineOrigin&) const = default;
};
using LineOrigins = std::vector<LineOrigin>;

// Every line of the text followed by CR LF (CR LF, CR and LF all end a line).
std::string normalizeLineBreaks(std::string_view text);

// Expands every "#INCLUDE " directive (any case, anywhere in a line; what stands before it stays
// in front of the first included line). A file that cannot be read or that is being included
// already is a problem; its directive is removed and the line's other text kept.
// With origins, each line of the result gets its origin there, and each problem recorded gets the
// origin of its line in problemOrigins.
std::string expandIncludes(std::string text, const IncludeReader& read, ScriptProblems& problems,
                           LineOrigins* origins = nullptr, LineOrigins* problemOrigins = nullptr);

// Rewrites each "for v = s to e" ... "next v" pair into the generated sub that runs the loop.
// The lower-cased names of the generated subs are added to loopSubs.
// With origins (one per line of the text), each problem recorded gets its line's in problemOrigins.
std::string rewriteForLoops(std::string_view text, std::vector<std::string>& loopSubs, ScriptProblems& problems,
                            const LineOrigins* origins = nullptr, LineOrigins* problemOrigins = nullptr);

// Continuation (" _" at a line end joins the next line), separators (" :: "), dropping of empty,
// one-character and comment lines, TAB removal; each statement trimmed.
// With origins (one per line of the text), each statement gets the origin of the line it starts on.
std::vector<std::string> splitStatements(std::string_view text, const LineOrigins* origins = nullptr,
                                         LineOrigins* statementOrigins = nullptr);

struct ProcessedScript {
  std::vector<std::string> lines;     // every statement, in order; may be longer than the table
  std::vector<std::string> loopSubs;  // generated loop subs, lower case
  ScriptProblems problems;            // lines are those of the text as the step that found them had it
  LineOrigins origins;                // of each statement
  LineOrigins problemOrigins;         // of each problem's line (empty file and line 0: none)
};

// All the steps on a decoded script text (the integrity marker already in place).
ProcessedScript processScript(std::string_view text, const IncludeReader& read);

// The problem recorded when a script keeps more statements than the table holds.
ScriptProblem tooManyLinesProblem(size_t lines);

// The entries of a question's script field: lines up to each CR (the LF after it skipped), TABs
// removed, at most 100; a last line without CR is not kept. Lines beyond 100 are dropped and
// reported when problems is given.
std::vector<std::string> questionScriptLines(std::string_view field, ScriptProblems* problems = nullptr);

// The preset pass: "Set %Vj% number" and "Set %Sj%text" lines (any case) for j up to the limit.
// A numeric preset whose rest is no number sets 0 and is reported.
ScriptProblems presetVariables(const LineTable& table, Variables& variables);

}  // namespace quiz::script
