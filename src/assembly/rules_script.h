#pragma once
// The assembly rules language: the lines of a rules text, one statement per line, and the preset
// rules that stand for short scripts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::assembly {

enum class StatementKind {
  Ignored,      // empty or unknown line
  Rule,         // RULE ...: reset the criteria
  WeightRange,  // MATCH WEIGHT RANGE d-d
  Weight,       // MATCH WEIGHT d
  Category,     // MATCH CATEGORY "value"
  Question,     // MATCH QUESTION "value"
  Answer,       // MATCH ANSWER "value"
  ScriptTag,    // MATCH SCRIPTTAG "value"
  Use,          // USE n | ALL: draw
};

struct Statement {
  StatementKind kind = StatementKind::Ignored;
  std::string value;  // the delimited value, or the count text of USE
  int lowWeight = 0;
  int highWeight = 0;
  // Set when the line cannot be carried out (a weight that is not a digit, a value shorter than
  // its two delimiters); the assembly stops when it reaches such a line.
  std::string problem;
};

// One line of a rules text. Keywords are recognised at the start of the trimmed line in any case,
// longer keywords first.
Statement parseStatement(std::string_view line);

// The lines of a rules text as a text file reads them: a line ends at CR LF, CR or LF; a break at
// the very end does not start another line.
std::vector<std::string> rulesLines(std::string_view text);

// The bytes of RS.tmp for a rules text: the text followed by CR LF.
std::string rulesFileText(std::string_view rules);

// The script a preset rule stands for, drawing `count` questions ("ALL" or a number text);
// nullopt when the name fits no preset.
std::optional<std::string> translatePreset(std::string_view presetName, std::string_view count);

// The progress text of line j of L: "Making Test: " and Int(j * 100 / L) after a blank, "% done".
std::string makingTestMessage(size_t j, size_t lineCount);

}  // namespace quiz::assembly
