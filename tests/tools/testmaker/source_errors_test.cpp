// Every mistake in a source is reported with its place and a message that says what is wrong.
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "testmaker_support.h"
#include "tools/testmaker/source_reader.h"
#include "support/param_names.h"

namespace quiz::testmaker {
namespace {

using quiz::testing::TempFolder;

// One source and every message expected from it, in the order they are reported. name labels the
// generated test through byName.
struct ErrorCase {
  const char* name;
  std::string yaml;
  std::vector<std::string> errors;
};

// A question entry that is fine, for sources that need two questions around a broken one.
#define GOOD_QUESTION "  - id: OK\n    text: Fine\n    options: [a, b]\n    correct: A\n"

const ErrorCase kCases[] = {
    {"SyntaxError", "title: [unclosed\n", {"t.yaml:2:1: YAML syntax error: end of sequence flow not found"}},
    {"BadIndentation", "questions:\n  - id: 1\n   text: x\n", {"t.yaml:3:4: YAML syntax error: end of sequence not found"}},
    {"Empty", "", {"t.yaml: the source is empty"}},
    {"NotAMap", "- a\n- b\n", {"t.yaml:1:1: the source must be a map of names and values, not a list"}},
    {"UnknownTopKey", "titel: X\n", {"t.yaml:1:1: unknown key 'titel' at the top of the source (did you mean 'title'?)"}},
    {"UnknownKeyNoSuggestion", "colour_scheme: dark\n", {"t.yaml:1:1: unknown key 'colour_scheme' at the top of the source"}},
    {"AppearanceMemberAtTop", "question_font: Arial\n",
     {"t.yaml:1:1: key 'question_font' belongs in the appearance map"}},
    {"UnknownAppearanceKey", "appearance:\n  logo: png\n",
     {"t.yaml:2:3: unknown key 'logo' in appearance"}},
    {"DuplicateKey", "title: A\ntitle: B\n", {"t.yaml:2:1: key 'title' is given twice at the top of the source"}},
    {"TitleTooLong", "title: 123456789012345678901234567890123456789012345678\n",
     {"t.yaml:1:1: header: title is 48 characters long; at most 47 fit"}},
    {"TextIsAList", "description: [a, b]\n", {"t.yaml:1:1: description must be a text, not a list"}},
    {"FlagNotBoolean", "allow_back: maybe\n",
     {"t.yaml:1:1: allow_back must be true or false (or a text in quotes), not 'maybe'"}},
    {"ColourTooShort", "appearance:\n  title_bar_colour: [1, 2]\n",
     {"t.yaml:2:3: title_bar_colour must be [red, green, blue], three whole numbers"}},
    {"ColourNotANumber", "appearance:\n  title_bar_colour: [1, 2, blue]\n",
     {"t.yaml:2:28: title_bar_colour must be [red, green, blue], three whole numbers; 'blue' is not one"}},
    {"ColourTooBig", "appearance:\n  title_bar_colour: [1, 2, 70000]\n",
     {"t.yaml:2:28: title_bar_colour value 70000 does not fit a 16-bit number"}},
    {"NotWindows1252", "title: \xe4\xb8\xad\n",
     {"t.yaml:1:1: title holds the character U+4E2D, which Windows-1252 cannot store"}},
    {"BlanksAtTheEnds", "title: ' padded'\n",
     {"t.yaml:1:1: title begins or ends with blanks, which the test files do not keep"}},
    {"ControlCharacter", "title: \"a\\x01b\"\n",
     {"t.yaml:1:1: title holds the control character U+0001, which the test files cannot keep"}},
    {"QuestionsNotAList", "questions: {a: 1}\n", {"t.yaml:1:1: questions must be a list, not a map"}},
    {"QuestionNotAMap", "questions:\n  - just text\n", {"t.yaml:2:5: question 1 must be a map of names and values, not a single value"}},
    {"IdAndTextMissing", "questions:\n  - category: C\n",
     {"t.yaml:2:5: question 1: id is missing", "t.yaml:2:5: question 1: text is missing"}},
    {"UnknownQuestionKey", "questions:\n" GOOD_QUESTION "  - id: Q2\n    text: T\n    weigth: 3\n",
     {"t.yaml:8:5: unknown key 'weigth' in question 2 (did you mean 'weight'?)"}},
    {"CategoryTooLong", "questions:\n  - id: Q9\n    text: T\n    category: " + std::string(63, 'c') + "\n",
     {"t.yaml:4:5: question Q9: category is 63 characters long; at most 62 fit"}},
    {"OptionTooLong", "questions:\n  - id: Q9\n    text: T\n    options:\n      - a\n      - " + std::string(410, 'x') + "\n",
     {"t.yaml:4:5: question Q9: option_b is 410 characters long; at most 402 fit"}},
    {"HelpTextTooLong", "help_text: " + std::string(7903, 'h') + "\n",
     {"t.yaml:1:1: header: help_text is 7903 characters long; at most 7902 fit"}},
    {"KindUnknown", "questions:\n  - id: Q1\n    text: T\n    kind: essay\n",
     {"t.yaml:4:5: question Q1: kind must be single, multiple or typed, not 'essay'"}},
    {"TooManyOptions", "questions:\n  - id: Q1\n    text: T\n    options: [a, b, c, d, e, f, g, h, i]\n",
     {"t.yaml:4:5: question Q1: options has 9 entries; a question has at most 8 (A to H)"}},
    {"OptionLetterUnknown", "questions:\n  - id: Q1\n    text: T\n    options:\n      I: nine\n",
     {"t.yaml:5:7: question Q1: options key 'I' is not a letter A to H"}},
    {"CorrectLetterUnknown", "questions:\n  - id: Q1\n    text: T\n    options: [a, b]\n    correct: [A, Z]\n",
     {"t.yaml:5:5: question Q1: correct names 'Z', which is not an option letter A to H"}},
    {"AnswerAndOptions", "questions:\n  - id: Q1\n    text: T\n    options: [a]\n    answer: a\n",
     {"t.yaml:5:5: question Q1: give either answer (typed answer key) or options, not both"}},
    {"CorrectFlagsCount", "questions:\n  - id: Q1\n    text: T\n    correct_flags: [\"1\"]\n",
     {"t.yaml:4:5: question Q1: correct_flags must list eight flags, A to H"}},
    {"ScriptFileMissing", "script: nowhere.qs\n", {"t.yaml:1:1: script file 'nowhere.qs' cannot be read"}},
    {"ScriptTwice", "script: a.qs\nscript_text: x\n",
     {"t.yaml:2:1: give the script either as a file (script) or inline (script_text), not both"}},
    {"ScriptWithoutScr", "script_text: x\nscript_binding: absent\n",
     {"t.yaml:2:1: script_binding absent leaves no SCR_ file, but a script is given"}},
    {"BindingUnknown", "script_binding: loose\n", {"t.yaml:1:1: script_binding must be tag, as_written or absent"}},
    {"AssetMissing", "assets: [logo.png]\n", {"t.yaml:1:10: asset 'logo.png' is not found beside the source"}},
    {"AssetOutside", "assets:\n  - ../secret.txt\n  - /etc/passwd\n",
     {"t.yaml:2:5: asset '../secret.txt' must not leave the source's folder",
      "t.yaml:3:5: asset '/etc/passwd' must be a name relative to the source's folder"}},
    {"AssetIsATestFile", "assets: [qzqd.dat]\n", {"t.yaml:1:10: asset 'qzqd.dat' is one of the test's own files"}},
    {"SeveralAtOnce", "titel: X\nallow_back: maybe\nquestions:\n  - id: Q1\n    text: T\n    kind: essay\n",
     {"t.yaml:1:1: unknown key 'titel' at the top of the source (did you mean 'title'?)",
      "t.yaml:2:1: allow_back must be true or false (or a text in quotes), not 'maybe'",
      "t.yaml:6:5: question Q1: kind must be single, multiple or typed, not 'essay'"}},
};

// Each instance runs one entry of kCases.
class SourceErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Each case gets a fresh folder holding only qzqd.dat. Every other asset name is then missing,
// while the case that names a test file finds an existing file.
TEST_P(SourceErrorTest, ReportsPlaceAndReason) {
  TempFolder folder;
  testing::writeText(folder.file("qzqd.dat"), "not an asset");
  // The YAML is passed as text, and "t.yaml" is only the name used in places, so no such file is
  // written. The folder is where script files and assets are looked up.
  const SourceLoad load = readSource(GetParam().yaml, "t.yaml", folder.str(), "2024-01-01");
  EXPECT_EQ(load.errors, GetParam().errors);
}

// byName names each instance after its case, so a failure reports, say, ColourTooBig rather than
// an index.
INSTANTIATE_TEST_SUITE_P(Sources, SourceErrorTest, ::testing::ValuesIn(kCases),
    quiz::testing::byName);

}  // namespace
}  // namespace quiz::testmaker
