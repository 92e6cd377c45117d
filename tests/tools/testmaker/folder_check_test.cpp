// testmaker check: what would stop a sitting is an error, what looks wrong a warning.
#include "tools/testmaker/folder_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/text_cipher.h"
#include "support/fakes.h"
#include "testmaker_support.h"
#include "tools/testmaker/test_folder.h"
#include "support/param_names.h"

namespace quiz::testmaker {
namespace {

using quiz::testing::TempFolder;

// changeSource edits the two-question sample before it is written, and changeFolder edits the
// written files afterwards. problems lists the formatted findings in the exact order check gives
// them.
struct CheckCase {
  const char* name;
  std::function<void(TestSource&)> changeSource;          // before the folder is written
  std::function<void(const TempFolder&)> changeFolder;    // after
  std::vector<std::string> problems;
};

// Reads one record, fills the field's whole width with blanks, then writes the value from the
// field's start. A shorter value therefore leaves the rest of the field blank. Record numbers
// start at 1: record 1 is the header file's only record, and record 2 of qzqd.dat is reported as
// "qzqd.dat:2".
void overwriteField(const std::string& path, size_t recordLength, size_t record, Field f, const std::string& value) {
  RecordFile file(path, recordLength);
  std::string bytes = *file.read(record);
  bytes.replace(f.offset, f.width, std::string(f.width, ' '));
  bytes.replace(f.offset, value.size(), value);
  file.write(record, bytes);
}

// Do-nothing edits for cases that change only the source or only the written folder.
void nothing(TestSource&) {}
void nothingOnDisk(const TempFolder&) {}

// Header records are 15925 bytes. Cutting the file to 15000 also loses the title, so the script's
// binding to 'Sample' no longer matches and three problems follow from one cut. Writing "100"
// plainly where an enciphered value belongs, or dropping the last character of an enciphered
// value, gives the two cipher errors. A bank of 2 × 9188 + 10 = 18386 bytes is only a warning.
const CheckCase kCases[] = {
    {"GoodFolder", nothing, nothingOnDisk, {}},
    {"HeaderMissing", nothing, [](const TempFolder& f) { std::filesystem::remove(f.file("Test.dat")); },
     {"Test.dat: error: missing; the engine stops with \"Test Not Found\""}},
    {"HeaderEmpty", nothing, [](const TempFolder& f) { testing::writeText(f.file("Test.dat"), ""); },
     {"Test.dat: error: is empty; it holds no test header"}},
    {"HeaderShort", nothing,
     [](const TempFolder& f) { std::filesystem::resize_file(f.file("Test.dat"), 15000); },
     {"Test.dat: error: is 15000 bytes long; a test header has 15925",
      "Test.dat: warning: the test has no title",
      "SCR_: error: the script is bound to the title 'Sample', not to ''; the engine ends the sitting at once"}},
    {"FieldNotEnciphered", nothing,
     [](const TempFolder& f) {
       overwriteField(f.file("Test.dat"), layout::header::kLength, 1, layout::header::kTotalPoints, "100");
     },
     {"Test.dat: error: total_points does not hold an enciphered value"}},
    {"FieldCutShort", nothing,
     [](const TempFolder& f) {
       const std::string whole = cipher::encipher("A category name");
       overwriteField(f.file("qzqd.dat"), layout::question::kLength, 2, layout::question::kCategory,
                      whole.substr(0, whole.size() - 1));
     },
     {"qzqd.dat:2: error: category holds an enciphered value that is cut short"}},
    {"OneQuestion", [](TestSource& s) { s.questions.pop_back(); }, nothingOnDisk,
     {"qzqd.dat: error: holds 1 question(s); a sitting needs at least 2"}},
    {"BankMissing", nothing, [](const TempFolder& f) { std::filesystem::remove(f.file("qzqd.dat")); },
     {"qzqd.dat: error: missing; the test has no questions"}},
    {"BankOddLength", nothing,
     [](const TempFolder& f) { std::filesystem::resize_file(f.file("qzqd.dat"), 2 * 9188 + 10); },
     {"qzqd.dat: warning: is 18386 bytes long, not a whole number of 9188-byte question records"}},
    {"InterruptedSitting", nothing,
     [](const TempFolder& f) { std::filesystem::copy_file(f.file("qzqd.dat"), f.file("OrigQ.dat")); },
     {"OrigQ.dat: warning: left by an interrupted sitting; the engine puts it back as the bank, replacing qzqd.dat"}},
    {"ScriptMissing", nothing, [](const TempFolder& f) { std::filesystem::remove(f.file("SCR_")); },
     {"SCR_: error: missing; the engine ends the sitting with \"There was a problem reading the runtime script.\""}},
    {"PreviewNeedsNoScript",
     [](TestSource& s) {
       // With the title "Question Preview", a folder with no script and no binding has no problems
       // at all.
       s.header.appearance.title = "Question Preview";
       s.binding = ScriptBinding::Absent;
       s.script.clear();
     },
     nothingOnDisk, {}},
    {"ScriptWithoutTag", [](TestSource& s) { s.binding = ScriptBinding::AsWritten; }, nothingOnDisk,
     {"SCR_: error: the integrity tag for the title 'Sample' is missing; the engine ends the sitting at once"}},
    {"ScriptBoundToAnotherTitle", nothing,
     [](const TempFolder& f) {
       // Writes a new enciphered title into the header without touching SCR_, so the script stays
       // bound to the old title.
       overwriteField(f.file("Test.dat"), layout::header::kLength, 1,
                      layout::header::inHeader(layout::header::appearance::kTitle), cipher::encipher("Renamed"));
     },
     {"SCR_: error: the script is bound to the title 'Sample', not to 'Renamed'; the engine ends the sitting at once"}},
    {"ScriptFileGarbage", nothing,
     [](const TempFolder& f) { testing::writeText(f.file("SCR_"), testing::readText(f.file("SCR_")) + "junk"); },
     {"SCR_: warning: byte 516: \"junk\" is not a character code; it is skipped"}},
    {"ScriptIncludeAndLoop",
     [](TestSource& s) { s.script = "onstart\r\n#include common.txt\r\nfor #i = 1 to 3\r\nmessage x\r\nfor\r\nend onstart\r\n"; },
     nothingOnDisk,
     {"SCR_:2: error: The include file \"common.txt\" cannot be read.",
      "SCR_:3: error: The for loop has no \"next #i\" line. ('for #i = 1 to 3')"}},
    {"ScriptStructure",
     [](TestSource& s) {
       s.script =
           "onstart\r\nif %V1% = 1\r\nmessage a\r\nend onstart\r\n"
           "onstrat\r\nmessage b\r\nend onstrat\r\n"
           "onend\r\nmessage c :: if %V2%\r\nend if\r\nSet %V1% lots\r\n"
           "sub tidy\r\nfor %V3% = 1 to\r\n";
     },
     nothingOnDisk,
     {"SCR_:13: error: A for line needs the form \"for variable = start to end\". ('for %V3% = 1 to')",
      "SCR_:2: error: The if has no \"end if\" line. ('if %V1% = 1')",
      "SCR_:5: error: No event runs a block named \"onstrat\". ('onstrat')",
      "SCR_:8: error: The block has no \"end onend\" line. ('onend')",
      "SCR_:9: error: The if has no comparison operator. ('if %V2%')",
      "SCR_:11: error: The preset of %V1% is not a number. ('Set %V1% lots')",
      "SCR_:12: error: The block has no \"end tidy\" line. ('sub tidy')"}},
    // Problems are told where their statements were written: in an included file, or in the
    // script after an include (not shifted by the included lines), or where a continued line starts.
    {"ScriptProblemInAnInclude",
     [](TestSource& s) {
       s.script = "onstart\r\n#INCLUDE parts\\common.txt\r\nmessage a _\r\nb :: if %V2%\r\nend if\r\nend onstart\r\n";
     },
     [](const TempFolder& f) {
       std::filesystem::create_directory(f.file("parts"));
       testing::writeText(f.file("parts/common.txt"), "message shared\r\n#include gone.txt\r\nif %V1% > 2\r\n");
     },
     {"parts\\common.txt:2: error: The include file \"gone.txt\" cannot be read.",
      "parts\\common.txt:3: error: The if has no \"end if\" line. ('if %V1% > 2')",
      "SCR_:4: error: The if has no comparison operator. ('if %V2%')"}},
    {"ScriptIncludeOutsideTheFolder",
     [](TestSource& s) { s.script = "onstart\r\n#include c:\\shared\\common.txt\r\nend onstart\r\n"; },
     nothingOnDisk,
     {"SCR_: warning: the included file 'c:\\shared\\common.txt' is outside the test folder and is not checked"}},
    {"LoopWithNextIsFine",
     [](TestSource& s) { s.script = "onstart\r\nfor #i = 1 to 3\r\nmessage x\r\n  NEXT #I\r\nend onstart\r\n"; },
     nothingOnDisk, {}},
    {"RulesModeWithoutScript", [](TestSource& s) { s.header.rulesMode = "1"; }, nothingOnDisk,
     {"Test.dat: error: rules_mode is on but rules_script is empty; the sitting would have no questions"}},
    {"UnknownPreset", [](TestSource& s) { s.header.presetRule = "Every question"; }, nothingOnDisk,
     {"Test.dat: error: preset_rule 'Every question' is not a preset the engine knows; it refuses the test at start"}},
    {"PresetCategoryWithoutQuestions", [](TestSource& s) { s.header.presetRule = "Questions from History"; },
     nothingOnDisk,
     {"Test.dat: error: preset_rule 'Questions from History' selects 0 question(s); a sitting needs at least 2"}},
    {"PresetWeightRangeMatches", [](TestSource& s) { s.header.presetRule = "Medium Questions"; }, nothingOnDisk, {}},
    {"HeaderValues",
     [](TestSource& s) {
       s.header.totalPoints = "lots";
       s.header.questionCount = "some";
       s.header.allowBack = "2";
       s.header.deliveryMode = "network";
       // A colour component of 300 is out of range; each bad header value gives its own warning.
       s.header.appearance.titleBarColour = {0, 0, 300};
     },
     nothingOnDisk,
     {"Test.dat: warning: total_points 'lots' is not a whole number",
      "Test.dat: warning: question_count 'some' is neither a number nor ALL",
      "Test.dat: warning: delivery_mode 'network' counts as standalone; write NETWORK in capitals",
      "Test.dat: warning: allow_back is '2'; a flag is 1 or 0",
      "Test.dat: warning: title_bar_colour has a component outside 0 to 255"}},
    {"QuestionValues",
     [](TestSource& s) {
       // questions[1] is the second record, so every finding is reported at "qzqd.dat:2". Marking
       // options B and C adds to the option already marked correct, which makes 3 correct options
       // on a single-choice question. The script lacks the final CRLF, so its last line is not run
       // and its block is left unclosed.
       QuestionRecord& q = s.questions[1];
       q.id = "Q1";
       q.weight = "12";
       q.correct[1] = "1";
       q.correct[2] = "1";
       q.exhibit = "map.png";
       q.script = "oncorrect\r\nmessage Yes\r\nend oncorrect";
     },
     nothingOnDisk,
     {"qzqd.dat:2: warning: id 'Q1' is also the id of question 1",
      "qzqd.dat:2: warning: weight '12' is not a level 0 to 9; it counts as 0 (unscored)",
      "qzqd.dat:2: warning: option C is marked correct but has no text",
      "qzqd.dat:2: warning: single choice with 3 correct options; it can never be answered right",
      "qzqd.dat:2: warning: exhibit 'map.png' is not in the folder",
      "qzqd.dat:2: warning: the question script's last line has no line break after it, so it is not run",
      "qzqd.dat:2: error: the question script, line 1: The block has no \"end oncorrect\" line. ('oncorrect')"}},
    {"QuestionScriptStructure",
     [](TestSource& s) {
       // The line numbers inside a question script count from that script's first line, not from
       // the bank's.
       s.questions[0].script = "oncorect\r\nmessage x\r\nend oncorect\r\nondisplay\r\nif $Q.ID = 1\r\nend ondisplay\r\n";
       s.questions[1].script = "onview\r\nif $Q.ID\r\nend if\r\nend onview\r\n";
     },
     nothingOnDisk,
     {"qzqd.dat:1: error: the question script, line 1: No event runs a block named \"oncorect\". ('oncorect')",
      "qzqd.dat:1: error: the question script, line 5: The if has no \"end if\" line. ('if $Q.ID = 1')",
      "qzqd.dat:2: error: the question script, line 2: The if has no comparison operator. ('if $Q.ID')"}},
    {"TypedWithoutKey",
     [](TestSource& s) {
       // Kind "3" with all options cleared leaves an empty answer key in option A.
       s.questions[0].kind = "3";
       s.questions[0].options = {};
       s.questions[0].text = "\\\\file:q1.txt";
     },
     nothingOnDisk,
     {"qzqd.dat:1: warning: typed answer with an empty answer key (option A); no answer counts as right",
      "qzqd.dat:1: warning: text names the file 'q1.txt', which is not in the folder"}},
    {"ChoiceWithoutCorrectOption", [](TestSource& s) { s.questions[0].correct.fill("0"); }, nothingOnDisk,
     {"qzqd.dat:1: warning: no option is marked correct; only an answer with nothing ticked counts as right"}},
};

class FolderCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FolderCheckTest, ReportsWhatWouldStopOrSurpriseASitting) {
  TempFolder folder;
  TestSource source = testing::twoQuestionSource();
  GetParam().changeSource(source);
  std::vector<std::string> errors;
  // The folder path is passed for both path arguments. errors[0] is read only when the write
  // fails.
  ASSERT_TRUE(writeTestFolder(source, folder.str(), folder.str(), errors)) << errors[0];
  GetParam().changeFolder(folder);
  std::vector<std::string> got;
  // Only the formatted text is compared, so file, line, severity and message are all checked
  // together.
  for (const Problem& p : checkTestFolder(folder.str())) got.push_back(p.format());
  EXPECT_EQ(got, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderCheckTest, ::testing::ValuesIn(kCases),
    quiz::testing::byName);

TEST(FolderCheckTest, OnlyErrorsCountAsProblems) {
  // hasErrors is true only when at least one problem is an Error; warnings alone never count.
  // format puts the given prefix in front of the file name.
  EXPECT_FALSE(hasErrors({{"qzqd.dat", 2, Problem::Severity::Warning, "w"}}));
  EXPECT_TRUE(hasErrors({{"qzqd.dat", 2, Problem::Severity::Warning, "w"}, {"SCR_", 0, Problem::Severity::Error, "e"}}));
  EXPECT_EQ((Problem{"qzqd.dat", 2, Problem::Severity::Warning, "w"}).format("demo/1/"), "demo/1/qzqd.dat:2: warning: w");
}

}  // namespace
}  // namespace quiz::testmaker
