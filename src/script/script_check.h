#pragma once
// Checking a test's script ahead of a sitting (testmaker check): every problem the loader meets
// and every structural fault of the statements, each with its line, all at once.
#include <string>
#include <string_view>
#include <vector>

#include "script/script_loader.h"
#include "script/script_problem.h"

namespace quiz::script {

// The runtime script's plain text (integrity marker or tag in place or not). Lines of structural
// problems are the statement numbers of the loaded table; lines of loading problems are those of
// the text being loaded. Reported: unreadable and self-including includes, for without next and
// short for lines, more than 2000 statements, "Set" presets that are no number, block headers
// that no event fires, blocks and subs without their end line, if without end if (and end if
// without if), if without a comparison operator.
ScriptProblems checkScript(std::string_view text, const IncludeReader& read);

// The same in its two parts: the loading problems (lines of the text being loaded) and the
// structural ones (lines are statement numbers of `statements`, the table as loaded).
struct ScriptCheck {
  ScriptProblems loading;
  ScriptProblems structure;
  std::vector<std::string> statements;
  LineOrigins origins;         // of each statement: the file and line it was written on
  LineOrigins loadingOrigins;  // of each loading problem's line
};
ScriptCheck checkScriptParts(std::string_view text, const IncludeReader& read);

// A question's own script field: more than 100 lines, unknown block names, blocks without their
// end line, if without end if, if without an operator.
ScriptProblems checkQuestionScript(std::string_view field);

// Whether a lower-cased header names a block of the runtime script / of a question's script.
bool isRuntimeBlockHeader(std::string_view header);
bool isQuestionBlockHeader(std::string_view header);

}  // namespace quiz::script
