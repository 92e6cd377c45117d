// The YAML form keeps every member exactly: written by the dump, read by the build.
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "testmaker_support.h"
#include "tools/testmaker/source_reader.h"
#include "tools/testmaker/source_writer.h"
#include "common/vbtext.h"
#include "support/param_names.h"

namespace quiz::testmaker {
namespace {

using quiz::testing::TempFolder;
using testing::twoQuestionSource;

// Writes the source as YAML (script inline, or to a file in folder) and reads it back.
TestSource throughYaml(const TestSource& source, const TempFolder& folder, bool scriptToFile) {
  // An empty script name keeps the script inline in the YAML. A name makes the writer return the
  // script text in scriptFile, with the YAML naming that file.
  const WrittenSource written = writeSource(source, scriptToFile ? "s.qs" : "");
  if (scriptToFile && !source.script.empty()) testing::writeText(folder.file("s.qs"), written.scriptFile);
  // The date argument is far from the source's own dates. A created date that the writer dropped
  // would then come back as this date and show up as a difference instead of matching by chance.
  const SourceLoad load = readSource(written.yaml, "t.yaml", folder.str(), "2099-12-31");
  EXPECT_TRUE(load.ok()) << (load.errors.empty() ? "" : load.errors[0]) << "\n" << written.yaml;
  // sourceDifferences lists the members that differ, so an empty list means every member came
  // back. The written YAML is printed with any failure.
  EXPECT_EQ(sourceDifferences(source, load.source), std::vector<std::string>{}) << written.yaml;
  return load.source;
}

// Stored texts (Windows-1252, CR LF) that YAML must carry without change.
const char* const kTexts[] = {
    "plain words",  "null",  "~",  "true",  "No",  "1",  "007",  "-5",  "- dash",  "a: b",  "a:b",  "#hash",
    "say #1",  "ends with colon:",  "?q",  "|bar",  ">gt",  "*star",  "&amp",  "!bang",  "%pct",  "@france",
    "`tick",  "[list]",  "{map}",  "'single'",  "\"double\"",  "back\\slash",  "\\\\file:q1.txt",
    "caf\xE9 \x80 \xFF \x9C",  "\x81\x8D\x8F\x90\x9D undefined",  "tab\tinside",  "\tleading tab",
    "trailing tab\t",  "two\r\nlines",  "two\r\nlines and a break\r\n",  "breaks\r\n\r\n\r\n",
    "\r\nbreak first",  "indented\r\n  second\r\n",  "blank-only line\r\n   \r\nafter",  "lone\nLF",
    "lone\rCR",  "mixed\r\nand\nlone",  "x",  "key: value\r\nsecond: line",  "- item\r\n- item\r\n",
    "line with trailing blank \r\nnext",  "#HIDDEN\r\nsecret"};

// Each instance takes one entry of kTexts and stores it in every text member of a two-question
// source.
class TextRoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TextRoundTripTest, EveryTextMemberKeepsItsValue) {
  TempFolder folder;
  TestSource s = twoQuestionSource();
  const std::string v = GetParam();
  // fit cuts v to a short field's limit and trims the ends, since end blanks are rejected on
  // reading. For example, fit(10) turns "plain words" into "plain word".
  const auto fit = [&](size_t n) { return vb::trim(v.substr(0, n)); };  // short fields, no end blanks
  s.header.helpText = v;
  s.header.description = v;
  s.header.deliveryMode = fit(10);
  s.header.rulesScript = v;
  s.header.appearance.questionFont = fit(40);
  // A flag holding text rather than 0 or 1 must be written quoted. Otherwise a value such as "No"
  // would read back as the flag false.
  s.header.allowBack = fit(2);  // a flag holding text
  QuestionRecord& q = s.questions[0];
  q.text = v;
  q.explanation = v;
  q.category = fit(60);
  q.id = fit(40);
  q.options[2] = v;
  // Options C and H are set while D to G stay empty, so the writer must keep each option in its
  // letter's position.
  q.options[7] = v;  // gap between C and H
  q.correct[3] = fit(1);
  q.kind = fit(1);
  q.script = v;
  QuestionRecord& typed = s.questions[1];
  // Kind "3" is typed, and its answer is kept in options[0], as the reading test below shows for
  // answer: Paris.
  typed.kind = "3";
  typed.options = {};
  typed.options[0] = v;
  s.script = v;
  // Both calls must give the same source, one with the script inline and one with it in a file.
  throughYaml(s, folder, false);
  throughYaml(s, folder, true);
}

// Instances are named after their text.
INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTripTest, ::testing::ValuesIn(kTexts),
    quiz::testing::numberedBy([](const char* text) { return std::string(text); }));

TEST(SourceRoundTripTest, DefaultsAndOddValuesOfEveryKindComeBack) {
  TempFolder folder;
  TestSource s = twoQuestionSource();
  s.header.rulesMode = "1";  // rules mode on without a script, and off with one below
  // The colour parts lie below zero, above 255 and at 32767, the top of a signed 16-bit number.
  s.header.appearance.background = {-1, 300, 32767};
  s.header.appearance.titleTextColour = {0, 0, 0};
  s.header.reserved25 = "";
  s.header.createdTime = "10:11:12";
  // Empty flags rather than "0" must come back empty and not be turned into defaults.
  s.questions[0].correct.fill("");
  s.questions[0].exhibit = "";
  s.questions[0].weight = "";
  s.questions[1].kind = "1";
  s.questions[1].options = {};  // no options at all
  s.binding = ScriptBinding::AsWritten;
  throughYaml(s, folder, true);

  // The second pass turns rules mode off while a rules script is present. It also has no script,
  // an Absent binding and no questions at all, so the script stays inline.
  s.header.rulesMode = "0";
  s.header.rulesScript = "RULE 1\r\nUSE ALL";
  s.binding = ScriptBinding::Absent;
  s.script.clear();
  s.questions.clear();
  throughYaml(s, folder, false);
}

// The exact writer output. Members still at their default values are left out, kinds are written
// by name and correct flags as letters. A typed answer holding CR LF becomes a list of its lines,
// and "@france" is quoted because @ cannot start a plain YAML value.
TEST(SourceRoundTripTest, WritesDefaultsSparinglyAndReadableForms) {
  TestSource s = twoQuestionSource();
  s.questions[1].kind = "3";
  s.questions[1].options = {};
  s.questions[1].options[0] = "Paris\r\n@france";
  s.questions[1].correct.fill("0");
  const std::string yaml = writeSource(s, "s.qs").yaml;
  EXPECT_EQ(yaml,
            "# Test source for testmaker (see docs/authoring.md).\n"
            "title: Sample\n"
            "created_date: 2024-01-02\n"
            "modified_date: 2024-01-02\n"
            "script: s.qs\n"
            "questions:\n"
            "  - id: Q1\n"
            "    kind: single\n"
            "    category: General\n"
            "    text: Which one?\n"
            "    options:\n"
            "      - This one\n"
            "      - That one\n"
            "    correct: [A]\n"
            "  - id: Q2\n"
            "    kind: typed\n"
            "    category: General\n"
            "    text: Which one?\n"
            "    answer:\n"
            "      - Paris\n"
            "      - \"@france\"\n");
}

// Forms an author may type, read into stored values. A block scalar keeps its final break as CR
// LF, and an unquoted no becomes "0" while a quoted "on" is kept as written. Option keys are
// accepted in either letter case, and correct may be a comma-separated text. kind follows from how
// many options are correct, or from an answer being given.
TEST(SourceRoundTripTest, AuthorFriendlyFormsReadAsTheirStoredValues) {
  TempFolder folder;
  const char* yaml =
      "title: Friendly\n"
      "rules_script: |\n"
      "  RULE 1\n"
      "  USE ALL\n"
      "allow_back: no\n"
      "show_score: \"on\"\n"
      "questions:\n"
      "  - id: A1\n"
      "    text: Pick two\n"
      "    options: {a: One, C: Three}\n"
      "    correct: a, c\n"
      "  - id: A2\n"
      "    text: One right\n"
      "    options: [x, y]\n"
      "    correct: [B]\n"
      "  - id: A3\n"
      "    text: Type it\n"
      "    answer: Paris\n";
  // The date argument becomes the created date because the source gives none.
  const SourceLoad load = readSource(yaml, "t.yaml", folder.str(), "2024-05-06");
  ASSERT_EQ(load.errors, std::vector<std::string>{});
  const TestSource& s = load.source;
  EXPECT_EQ(s.header.rulesMode, "1");  // implied by the rules script
  EXPECT_EQ(s.header.rulesScript, "RULE 1\r\nUSE ALL\r\n");
  EXPECT_EQ(s.header.allowBack, "0");
  EXPECT_EQ(s.header.showScore, "on");  // quoted: taken as written
  EXPECT_EQ(s.header.createdDate, "2024-05-06");
  EXPECT_EQ(s.header.totalPoints, "100");  // the new-test defaults
  EXPECT_EQ(s.questions[0].kind, "1");     // two correct: multiple choice
  EXPECT_EQ(s.questions[0].options[2], "Three");
  EXPECT_EQ(s.questions[0].options[1], "");
  // The flags list A to H, with "1" for each correct letter, here a and c.
  EXPECT_EQ((std::array<std::string, 8>{"1", "0", "1", "0", "0", "0", "0", "0"}), s.questions[0].correct);
  EXPECT_EQ(s.questions[1].kind, "2");  // one correct: single choice
  EXPECT_EQ(s.questions[2].kind, "3");  // an answer: typed
  EXPECT_EQ(s.questions[2].options[0], "Paris");
  // Weight and exhibit were not given, so they hold the new-question defaults.
  EXPECT_EQ(s.questions[2].weight, "5");
  EXPECT_EQ(s.questions[2].exhibit, "NONE");
}

}  // namespace
}  // namespace quiz::testmaker

namespace quiz::testmaker {
namespace {

// A UTF-8 script file is converted to Windows-1252, and each lone LF becomes CR LF while an
// existing CR LF stays single. The test name also says the byte order mark is dropped. With no
// script_binding given, the binding is Tag.
TEST(SourceScriptFileTest, ScriptFileBecomesWindows1252WithCrLfAndLosesAByteOrderMark) {
  quiz::testing::TempFolder folder;
  testing::writeText(folder.file("s.qs"), "\xEF\xBB\xBFonstart\nmessage Gr\xC3\xBC\xC3\x9F" "e\r\nend onstart\n");
  const SourceLoad load = readSource("script: s.qs\n", "t.yaml", folder.str(), "2024-01-01");
  ASSERT_EQ(load.errors, std::vector<std::string>{});
  EXPECT_EQ(load.source.script, "onstart\r\nmessage Gr\xFC\xDF" "e\r\nend onstart\r\n");
  EXPECT_EQ(load.source.binding, ScriptBinding::Tag);

  // A character that Windows-1252 cannot store is reported at the place of the script key.
  testing::writeText(folder.file("bad.qs"), "message \xE2\x98\x83\n");
  EXPECT_EQ(readSource("script: bad.qs\n", "t.yaml", folder.str(), "2024-01-01").errors,
            std::vector<std::string>{
                "t.yaml:1:1: script file 'bad.qs' holds the character U+2603, which Windows-1252 cannot store"});
}

}  // namespace
}  // namespace quiz::testmaker
