// Question banks of the outside formats: small sample files read into test sources (with a note
// for everything that is not carried), test questions written out as GIFT and Moodle XML and read
// back alike, and the import and export commands' refusals.
#include "tools/testmaker/formats/exchange.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/fakes.h"
#include "support/param_names.h"
#include "tools/testmaker/testmaker_support.h"
#include "tools/testmaker/commands.h"
#include "tools/testmaker/formats/gift.h"
#include "tools/testmaker/formats/moodle_xml.h"
#include "tools/testmaker/source_keys.h"
#include "tools/testmaker/source_writer.h"

namespace quiz::testmaker::formats {
namespace {

using quiz::testing::TempFolder;
using testmaker::testing::readText;
using testmaker::testing::runTool;
using testmaker::testing::ToolRun;
using testmaker::testing::writeText;

// One line per note, giving the note's line number and then its message.
std::string notesText(const std::vector<Note>& notes) {
  std::string s;
  for (const Note& n : notes) s += std::to_string(n.line) + ": " + n.message + "\n";
  return s;
}

// The notes of an import and the source it makes, as the sample's .expected file holds them.
std::string imported(Format format, const std::string& text) {
  std::vector<Note> notes;
  const TestSource source = toSource(readBank(format, text), "Sample", "2024-01-01", notes);
  return notesText(notes) + "---\n" + (source.questions.empty() ? "" : writeSource(source, "").yaml);
}

struct Sample {
  std::string name;
  Format format;
};

class SampleImport : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleImport, ReadsAsExpected) {
  // QUIZ_SAMPLES_DIR is a string literal, so "/" is joined to it at compile time. The expected
  // text is kept beside the sample, with ".expected" added to its name.
  const std::string folder = QUIZ_SAMPLES_DIR "/";
  const std::string actual = imported(GetParam().format, readText(folder + GetParam().name));
  EXPECT_EQ(actual, readText(folder + GetParam().name + ".expected")) << "what the import gives:\n" << actual;
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleImport,
                         ::testing::Values(Sample{"escapes.gift", Format::Gift},
                                           Sample{"unsupported.gift", Format::Gift},
                                           Sample{"broken.txt", Format::Aiken},
                                           Sample{"kinds.xml", Format::MoodleXml},
                                           Sample{"malformed.xml", Format::MoodleXml},
                                           Sample{"semicolons.csv", Format::Csv}),
                         quiz::testing::byName);

// Starts from the default question, so every field not set here holds what a new question gets.
QuestionRecord question(const std::string& id, const std::string& kind, const std::string& text) {
  QuestionRecord q = keys::defaultQuestion();
  q.id = id;
  q.kind = kind;
  q.text = text;
  q.category = "Round trip";
  return q;
}

// Every kind a format carries, with the characters each format escapes and choices that begin
// with what reads as a weight.
TestSource everyKind() {
  TestSource s;
  s.header = keys::defaultHeader("2024-01-01");
  s.header.appearance.title = "Sample";
  QuestionRecord single = question("RT-1", "2", "Which is {right}? a=b, c~d, #1: \\path\r\nsecond line");
  single.options = {"right <one> & \"only\"", "wrong: =", "wrong ~ #", "%50%fair", "", "", "", ""};
  single.correct[0] = "1";
  single.explanation = "Because {it} is.\r\nSee #2.";
  QuestionRecord multiple = question("RT-2", "1", "Which three?");
  multiple.options = {"a", "%10%b", "c", "%25% d", "", "", "", ""};
  multiple.correct = {"1", "0", "1", "1", "0", "0", "0", "0"};
  QuestionRecord trueFalse = question("RT-3", "2", "True?");
  trueFalse.options = {"True", "False", "", "", "", "", "", ""};
  trueFalse.correct[1] = "1";
  QuestionRecord typed = question("RT-4", "3", "[html]Type it.");  // a marker that is text
  typed.options[0] = "Vienna\r\nWien\r\n^Vien*";
  QuestionRecord matching = question("RT-5", "3", "Match them.");
  matching.options[0] = "Paris,Rome";
  matching.script = matchingScript({"France", "Italy"});
  s.questions = {single, multiple, trueFalse, typed, matching};
  // Every question is already in "Round trip" from question(). Only the second question's category
  // is then cleared, giving a question with no category between two that have one.
  for (auto& q : s.questions) q.category = "Round trip";
  s.questions[1].category = "";
  return s;
}

TEST(BankExport, WhatIsWrittenReadsBackAlike) {
  const TestSource source = everyKind();
  for (const Format format : {Format::Gift, Format::MoodleXml}) {
    SCOPED_TRACE(format == Format::Gift ? "GIFT" : "Moodle XML");
    std::vector<Note> notes;
    const bool xml = format == Format::MoodleXml;
    // The two flags are on for Moodle XML and off for GIFT.
    const Bank bank = fromSource(source, xml, xml, notes);
    const std::string text = xml ? writeMoodleXml(bank, notes) : writeGift(bank, notes);
    // Both formats carry every field of this source, so writing it must give no notes and reading
    // it back must give the source unchanged.
    EXPECT_EQ(notesText(notes), "");
    std::vector<Note> again;
    const TestSource back = toSource(readBank(format, text), "Sample", "2024-01-01", again);
    EXPECT_EQ(notesText(again), "") << text;
    EXPECT_EQ(sourceDifferences(source, back), std::vector<std::string>{}) << text;
  }
}

// Adds to question 1 and to the typed question 4 the fields GIFT cannot carry. The notes name each
// by its question number.
TEST(BankExport, NamesEveryFieldItCannotCarry) {
  TestSource s = everyKind();
  QuestionRecord& q = s.questions[0];
  q.weight = "7";
  q.partialCredit = "3";
  q.exhibit = "map.png";
  q.shuffle = "1";
  q.script = "oncorrect\r\nmessage Yes\r\nend oncorrect\r\n";
  // "!Exact" marks the typed key as case-exact, "#HIDDEN" hides the key in the feedback, and
  // "^a?b" is a pattern.
  s.questions[3].options[0] = "!Exact\r\n#HIDDEN\r\n^a?b";
  q.category = "Round\r\ntrip";
  std::vector<Note> notes;
  const Bank bank = fromSource(s, false, false, notes);
  const std::string gift = writeGift(bank, notes);
  // The CRLF in the category becomes a blank in the $CATEGORY line, and a note says so.
  EXPECT_NE(gift.find("\n$CATEGORY: Round trip\n"), std::string::npos) << gift;
  EXPECT_EQ(notesText(notes),
            "1: the weight 7 is not carried\n"
            "1: the partial-credit level 3 is not carried\n"
            "1: the exhibit map.png is not carried\n"
            "1: the question's script is not carried\n"
            "1: the option shuffle flag is not carried\n"
            "4: the key line '#HIDDEN' (hiding the key in the feedback) is not carried\n"
            "4: the key line '^a?b' is a pattern the format has no form for\n"
            "1: the line break in the category is not carried\n"
            "4: that the answers match in exact case is not carried\n");
  // Moodle XML keeps the weight, the shuffle flag and the exact case, but has no form for a
  // control character (which a folder made elsewhere may hold).
  s.questions[2].text = "True\x01?";
  notes.clear();
  const std::string xml = writeMoodleXml(fromSource(s, true, true, notes), notes);
  // Moodle XML leaves six notes, the last of them for the control character. The written text
  // simply drops the character, so "True\x01?" appears as "True?".
  EXPECT_EQ(notes.size(), 6u) << notesText(notes);
  EXPECT_EQ(notes.back().message, "control characters, which XML cannot hold, are left out of its texts");
  EXPECT_NE(xml.find("<text>True?</text>"), std::string::npos);
}

TEST(BankCommands, RefuseWhatWouldLoseOrOverreachData) {
  TempFolder work;
  writeText(work.file("bank.gift"), "::A::One?{=yes ~no}\n\n::B::Two?{=yes ~no}\n");
  writeText(work.file("taken.yaml"), "title: mine\n");
  // import refuses to overwrite an existing source and leaves its text as it was.
  const ToolRun overwrite = runTool({"import", "gift", work.file("bank.gift"), work.file("taken.yaml")});
  EXPECT_EQ(overwrite.code, 1);
  EXPECT_NE(overwrite.err.find("exists already"), std::string::npos);
  EXPECT_EQ(readText(work.file("taken.yaml")), "title: mine\n");

  // One byte over kMaxBankBytes is refused before the bank is read.
  writeText(work.file("huge.gift"), std::string(kMaxBankBytes + 1, 'x'));
  const ToolRun huge = runTool({"import", "gift", work.file("huge.gift"), work.file("huge.yaml")});
  EXPECT_EQ(huge.code, 1);
  EXPECT_NE(huge.err.find("larger than 8 MB"), std::string::npos);

  // A bank that holds only a numerical question yields nothing to import. The refusal names the
  // file and line.
  writeText(work.file("nothing.gift"), "{#5}\n");
  const ToolRun nothing = runTool({"import", "gift", work.file("nothing.gift"), work.file("nothing.yaml")});
  EXPECT_EQ(nothing.code, 1);
  EXPECT_NE(nothing.err.find("nothing.gift:1: a numerical question"), std::string::npos) << nothing.err;

  // Unknown format names are usage errors with exit code 2, for import and export alike.
  EXPECT_EQ(runTool({"import", "word", work.file("bank.gift"), work.file("x.yaml")}).code, 2);
  EXPECT_EQ(runTool({"export", "aiken", work.file("t"), work.file("x.txt")}).code, 2);

  // The folder src is not created first; import makes it.
  const ToolRun in = runTool({"import", "gift", work.file("bank.gift"), work.file("src/bank.yaml")});
  ASSERT_EQ(in.code, 0) << in.err;
  ASSERT_EQ(runTool({"build", work.file("src/bank.yaml"), work.file("t")}).code, 0);
  // export refuses to overwrite the existing bank.gift, whose first question is still in place
  // afterwards. A new file name succeeds.
  const ToolRun out = runTool({"export", "gift", work.file("t"), work.file("bank.gift")});
  EXPECT_EQ(out.code, 1);
  EXPECT_NE(readText(work.file("bank.gift")).find("::A::One?"), std::string::npos);
  const ToolRun fresh = runTool({"export", "moodle-xml", work.file("t"), work.file("bank.xml")});
  EXPECT_EQ(fresh.code, 0) << fresh.err;
}

}  // namespace
}  // namespace quiz::testmaker::formats
