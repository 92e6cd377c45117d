#pragma once
// A question bank as the outside formats (GIFT, Aiken, Moodle XML, CSV) hold it, and its mapping
// to and from the questions of a test. Every reader fills the same model; what a question of the
// model cannot become in a test, or what a test question cannot become in a format, is reported as
// a note with the line of the question, never dropped without a word.
#include <string>
#include <string_view>
#include <vector>

#include "tools/testmaker/test_source.h"

namespace quiz::testmaker::formats {

// A question bank file is read whole: the largest bank these formats carry in practice is a few
// megabytes; anything beyond this bound is refused rather than read.
inline constexpr size_t kMaxBankBytes = size_t{8} << 20;

struct Note {
  int line = 0;  // 0: the file as a whole
  std::string message;
};

struct Choice {
  std::string text;       // UTF-8, line feeds
  double fraction = 0;    // share of the marks in percent: 100 right, 0 wrong, between partial
  std::string feedback;   // feedback on this choice (no test question keeps it)
};

struct Pair {
  std::string prompt, answer;
};

enum class Kind { Single, Multiple, Typed, Matching };

struct Question {
  int line = 0;  // where the question starts in its file
  std::string name;
  std::string category;
  std::string text;
  Kind kind = Kind::Single;
  // Choices of a choice question; the accepted answers of a typed one ('*' stands for any text).
  std::vector<Choice> choices;
  std::vector<Pair> pairs;  // a matching question's prompts and their answers
  bool caseSensitive = false;
  bool shuffle = false;
  std::string explanation;
  std::string weight;  // "" when the format does not say
  std::vector<Note> lost;  // what the reader found but the model cannot hold
};

struct Bank {
  std::vector<Question> questions;
  std::vector<Note> notes;
};

// The test source a bank becomes: a new test titled `title` with one question for each that can
// be carried. Each one that cannot, and each field that is lost, adds a note.
TestSource toSource(const Bank& bank, const std::string& title, const std::string& today,
                    std::vector<Note>& notes);

// What the test's questions become in a format; `carriesWeight` and `carriesShuffle` say whether
// the format keeps the weight and the option shuffle flag. Notes carry the question's record
// number as their line.
Bank fromSource(const TestSource& source, bool carriesWeight, bool carriesShuffle, std::vector<Note>& notes);

// A question's category path as the formats write it ("$course$/top/Geography/Europe"), without
// the parts that name where the bank lived.
std::string plainCategory(std::string_view path);

// HTML as plain text: paragraphs and breaks become line breaks, entities are decoded, other tags
// are removed. `lost` gets the names of the removed tags that carried more than layout.
std::string htmlToText(std::string_view html, std::string& lost);

// The fraction of a choice written with at most five decimals ("100", "33.33333", "-50").
std::string fractionText(double fraction);

// Trims blanks, tabs and line breaks at both ends.
std::string trimmed(std::string_view s);
// ASCII letters in lower case.
std::string lowerCase(std::string_view s);
// A bank file's text without the UTF-8 byte order mark some editors put first.
std::string withoutBom(std::string_view text);

// The lines of a text (line i + 1 of the file is element i); CR LF and a lone CR end lines too.
std::vector<std::string> splitLines(std::string_view text);

// The matching question's script and the prompts a script of that form holds (empty when the
// script is not one this mapping writes).
std::string matchingScript(const std::vector<std::string>& prompts);
std::vector<std::string> matchingPrompts(const std::string& script);

}  // namespace quiz::testmaker::formats
