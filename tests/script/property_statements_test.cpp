/*
 * Tests how SetProperty, DoMethod and GetProperty statements are read and run. splitPropertyTarget
 * cuts a dotted target into window, control, index and member, and windowForScriptName maps script
 * names to forms. The parse functions substitute and split a statement, and the run functions hand
 * the result to a PropertyWindows and report failures through Prompts. RecordingWindows stands in
 * for the windows: it logs each call as a string and answers reads from a map, while FakePrompts
 * collects any error prompt. The last tests cover turning property text into whole numbers, truth
 * values and colour numbers.
 */
#include <gtest/gtest.h>

#include <map>

#include "script/property_statements.h"
#include "script/property_values.h"
#include "support/fakes.h"
#include "support/param_names.h"

using namespace quiz;
using namespace quiz::script;

namespace {

// Substitution as the tests need it: %S1% and %V1% only, so that a test can see where it ran.
std::string substitute(const std::string& text) {
  // Each name is replaced wherever it occurs. The search resumes after the inserted value, so a
  // value that contained the name would not be replaced again.
  std::string out = text;
  for (const auto& [name, value] : std::map<std::string, std::string>{{"%S1%", "Go on"}, {"%V1%", "2"}})
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + value.size()))
      out.replace(at, name.size(), value);
  return out;
}

// Joins the four parts with | so a whole target compares as one string, as
// "frmMain|opt|2|Caption". An index of -1 marks a control written without brackets.
std::string describe(const PropertyTarget& t) {
  return t.window + "|" + t.control + "|" + std::to_string(t.index) + "|" + t.member;
}

// Windows that remember every call and answer from a table of properties.
class RecordingWindows : public PropertyWindows {
 public:
  // Every call in order, as "set ...=value", "get ..." or "call ...<arg>...".
  std::vector<std::string> calls;
  // Property values keyed by the describe text of their target.
  std::map<std::string, std::string> values;
  // While this is set, each call is still logged and then fails with this error.
  std::optional<PropertyError> failWith;

  // The value is stored only when no failure is set, so a get after a failed set still sees the
  // old value.
  std::optional<PropertyError> set(const PropertyTarget& t, const std::string& value) override {
    calls.push_back("set " + describe(t) + "=" + value);
    if (failWith) return failWith;
    values[describe(t)] = value;
    return std::nullopt;
  }
  // An unknown key reads as an empty string, because map operator[] inserts one.
  std::optional<PropertyError> get(const PropertyTarget& t, std::string& value) override {
    calls.push_back("get " + describe(t));
    if (failWith) return failWith;
    value = values[describe(t)];
    return std::nullopt;
  }
  // Each argument is wrapped in angle brackets so that empty arguments and edge blanks stay
  // visible, as {"a", ""} logging "<a><>".
  std::optional<PropertyError> call(const PropertyTarget& t, const std::vector<std::string>& arguments) override {
    std::string joined;
    for (const std::string& a : arguments) joined += "<" + a + ">";
    calls.push_back("call " + describe(t) + joined);
    return failWith;
  }
};

struct TargetCase {
  const char* text;
  const char* expected;  // window|control|index|member
};

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetTest, SplitsIntoWindowControlIndexAndMember) {
  // Every case splits without an error. A window name missing from the table, as nowhere, still
  // splits and leaves the window empty.
  const PropertyTarget t = splitPropertyTarget(GetParam().text);
  EXPECT_FALSE(t.error);
  EXPECT_EQ(describe(t), GetParam().expected);
}

// Worked example: in "opt[12]" the last three characters "12]" are cut off, leaving "opt[", and
// the digit 2 before "]" is the index; a non-digit there, as in "[x]", gives 0. The member is
// everything after the second dot, so Font.Name stays whole, and a missing part is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetTest,
    ::testing::Values(TargetCase{"test.cmdNext.Caption", "frmMain|cmdNext|-1|Caption"},
                      TargetCase{"test..Caption", "frmMain||-1|Caption"},
                      TargetCase{"test.opt[2].Caption", "frmMain|opt|2|Caption"},
                      TargetCase{"TEST.opt[0].Value", "frmMain|opt|0|Value"},
                      // Only the digit before "]" counts; the cut takes three characters.
                      TargetCase{"test.opt[12].Caption", "frmMain|opt[|2|Caption"},
                      TargetCase{"test.opt[x].Caption", "frmMain|opt|0|Caption"},
                      TargetCase{"test.lblScore.Font.Name", "frmMain|lblScore|-1|Font.Name"},
                      TargetCase{"test.lblScore", "frmMain|lblScore|-1|"},
                      TargetCase{"test", "frmMain||-1|"},
                      TargetCase{"_help.Text1.Text", "frmHelp|Text1|-1|Text"},
                      TargetCase{"nowhere.x.Caption", "|x|-1|Caption"}),
    quiz::testing::numberedBy([](const TargetCase& c) { return std::string(c.text); }));

// With "]" as the whole control part there are fewer than three characters to cut, so the split
// reports error 5.
TEST(PropertyTarget, ShortIndexedNameCannotBeCut) {
  const PropertyTarget t = splitPropertyTarget("test.].Caption");
  ASSERT_TRUE(t.error);
  EXPECT_EQ(t.error->number, 5);
}

// Names match without regard to case and may carry one leading underscore. Two underscores, a form
// name itself or an empty name give an empty window.
TEST(PropertyTarget, WindowNamesWithAndWithoutUnderscore) {
  const std::pair<const char*, const char*> table[] = {
      {"test", "frmMain"},          {"_test", "frmMain"},           {"Explanation", "frmExplanation"},
      {"correct", "frmTestMessage"}, {"_incorrect", "frmTestMessage"}, {"reviewq", "frmMarkedQuestions"},
      {"msgbox", "frmaMsgBox"},      {"selectq", "frmNQuestions"},     {"instructions", "frmHelp"},
      {"_help", "frmHelp"},          {"scorereport", "frmScore"},      {"draganddrop", "frmDragAndDrop"},
      {"browser", "frmBrowser"},     {"_bg", "frmBackground"},         {"exhibit", "frmFullExhibit"},
      {"hotspot", "frmHotSpot"},     {"input", "frmInput"},            {"inputdoc", "frmInputDoc"},
      {"inputlist", "frmInputList"}, {"_inputorder", "frmInputOrder"}, {"prompt", "frmQuestion"},
      {"splash", "frmSplash"},       {"email", "frmEmail"},
      // Not in the table: the instructions window has no "_instructions" or "help" form.
      {"_instructions", ""},         {"help", ""},                     {"__test", ""},
      {"frmMain", ""},               {"", ""},
  };
  for (const auto& [name, window] : table) EXPECT_EQ(windowForScriptName(name), window) << name;
}

TEST(SetProperty, SubstitutesTargetAndValue) {
  // The keyword matches in any case, and the target is substituted before it is split, so
  // opt[%V1%] reads as index 2.
  const SetPropertyStatement plain = parseSetProperty("setproperty test.cmdNext.Caption Go on", substitute);
  EXPECT_EQ(describe(plain.target), "frmMain|cmdNext|-1|Caption");
  EXPECT_EQ(plain.value, "Go on");
  const SetPropertyStatement vars = parseSetProperty("SetProperty test.opt[%V1%].Caption %S1%  now", substitute);
  EXPECT_EQ(describe(vars.target), "frmMain|opt|2|Caption");
  EXPECT_EQ(vars.value, "Go on  now");  // everything after the first blank, blanks kept
  // With no text after the target the value is empty.
  EXPECT_EQ(parseSetProperty("setproperty test..Caption", substitute).value, "");
}

// Each successful statement gives exactly one set call carrying the substituted value, and no
// prompt.
TEST(SetProperty, HandsTheValueToTheWindows) {
  RecordingWindows windows;
  quiz::testing::FakePrompts prompts;
  runSetProperty("setproperty test.cmdNext.Caption Go on", substitute, windows, prompts);
  runSetProperty("setproperty test..Caption Quiz", substitute, windows, prompts);
  runSetProperty("setproperty test.opt[2].Caption B", substitute, windows, prompts);
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"set frmMain|cmdNext|-1|Caption=Go on",
                                                     "set frmMain||-1|Caption=Quiz", "set frmMain|opt|2|Caption=B"}));
  EXPECT_TRUE(prompts.shown.empty());
}

// A failure from the windows gives one prompt titled with the error number. The message repeats
// the statement with the keyword written as SetProperty and the rest as given, then the error's
// number and text.
TEST(SetProperty, FailureShowsTheExactPrompt) {
  RecordingWindows windows;
  windows.failWith = property_errors::unsupported();
  quiz::testing::FakePrompts prompts;
  runSetProperty("setproperty test.cmdNext.Colour red", substitute, windows, prompts);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "QuizScript Error 438");
  EXPECT_EQ(prompts.shown[0].message,
            "QuizScript Error\r\n\r\nLine> SetProperty test.cmdNext.Colour red\r\n\r\n"
            "(Err#: 438) Object doesn't support this property or method");
}

// A statement, the error number it must raise, and a piece of text the prompt message must
// contain.
struct EarlyFailure {
  const char* statement;
  int number;
  const char* line;
};

class EarlyFailureTest : public ::testing::TestWithParam<EarlyFailure> {};

// Failures found before any window is asked: the windows never see the statement.
TEST_P(EarlyFailureTest, ReportsWithoutAskingTheWindows) {
  RecordingWindows windows;
  quiz::testing::FakePrompts prompts;
  runSetProperty(GetParam().statement, substitute, windows, prompts);
  // The windows' log stays empty, so the check happened before any window was asked.
  EXPECT_TRUE(windows.calls.empty());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "QuizScript Error " + std::to_string(GetParam().number));
  EXPECT_NE(prompts.shown[0].message.find(GetParam().line), std::string::npos) << prompts.shown[0].message;
}

// An unknown window gives 91, including _instructions, which the window table lacks. A control
// part too short to cut gives 5, and brackets with no control name give 343. A bare keyword gives
// 91, with the empty target shown in its Line> text.
INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyFailureTest,
    ::testing::Values(
        EarlyFailure{"setproperty nowhere.cmdNext.Caption Go", 91, "Line> SetProperty nowhere.cmdNext.Caption Go"},
        EarlyFailure{"setproperty _instructions.Text1.Text x", 91, "(Err#: 91) Object variable or With block"},
        EarlyFailure{"setproperty test.].Caption x", 5, "(Err#: 5) Invalid procedure call or argument"},
        EarlyFailure{"setproperty test.[3].Caption x", 343, "(Err#: 343) Object not an array"},
        EarlyFailure{"setproperty", 91, "Line> SetProperty .. "}),
    quiz::testing::numberedBy([](const EarlyFailure& c) { return std::string(c.statement); }));

// Words after the target are joined by single blanks and then split at commas. So "dark   red ,
// blue" becomes "dark red , blue", then "dark red " and " blue". Empty pieces between commas stay,
// trailing blanks alone give no arguments, and each piece is substituted.
TEST(DoMethod, ArgumentsAreWordsJoinedBySingleBlanksAndSplitAtCommas) {
  const std::pair<const char*, std::vector<std::string>> table[] = {
      {"domethod test..PopulateDropDown", {}},
      {"domethod test..PopulateDropDown    ", {}},
      {"domethod test.dropdown[0].AddItem red", {"red"}},
      {"domethod test.dropdown[0].AddItem  dark   red ,  blue", {"dark red ", " blue"}},
      {"domethod test.x.M a,b,,c", {"a", "b", "", "c"}},
      {"domethod test.x.M %S1%,%V1%", {"Go on", "2"}},
  };
  for (const auto& [statement, arguments] : table) {
    const DoMethodStatement s = parseDoMethod(statement, substitute);
    EXPECT_EQ(s.arguments, arguments) << statement;
  }
}

TEST(DoMethod, CallsTheMethodWithUpToSixArguments) {
  RecordingWindows windows;
  quiz::testing::FakePrompts prompts;
  runDoMethod("domethod test..doSelectPrevAnswer", substitute, windows, prompts);
  runDoMethod("domethod test.listbox[1].AddItem 1,2,3,4,5,6", substitute, windows, prompts);
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"call frmMain||-1|doSelectPrevAnswer",
                                                     "call frmMain|listbox|1|AddItem<1><2><3><4><5><6>"}));
  EXPECT_TRUE(prompts.shown.empty());

  // A seventh argument fails with error 450 before any call, so the log still holds only the two
  // earlier calls.
  runDoMethod("domethod test.listbox[1].AddItem 1,2,3,4,5,6,7", substitute, windows, prompts);
  EXPECT_EQ(windows.calls.size(), 2u);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "QuizScript Error 450");
}

// DoMethod's failure prompt is laid out differently from SetProperty's: a fixed "DoMethod Command
// Failed" line, then the error, then the target and arguments as written after the keyword.
TEST(DoMethod, FailureShowsTheExactPrompt) {
  RecordingWindows windows;
  windows.failWith = property_errors::unsupported();
  quiz::testing::FakePrompts prompts;
  runDoMethod("domethod test.opt[3].Blink fast, slow", substitute, windows, prompts);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].title, "QuizScript Error 438");
  EXPECT_EQ(prompts.shown[0].message,
            "QuizScript Error\r\n\r\nDoMethod Command Failed\r\n\r\n"
            "(Err#: 438) Object doesn't support this property or method\r\n\r\n"
            "Target: test.opt[3].Blink fast, slow");
}

TEST(GetProperty, ReadsThroughTheWindowsOrGivesTheErrorText) {
  RecordingWindows windows;
  windows.values["frmMain|lblScore|-1|Caption"] = "Score: 5";
  windows.values["frmMain|opt|2|Caption"] = "B";
  // The call text matches in any case, as GETPROPERTY and getproperty show.
  EXPECT_EQ(readProperty("GETPROPERTY(test.lblScore.Caption)", substitute, windows), "Score: 5");
  // The target is substituted, as the statements' targets are.
  EXPECT_EQ(readProperty("getproperty(test.opt[%V1%].Caption)", substitute, windows), "B");
  // An unknown window gives error 91 as returned text rather than as a prompt, and no window is
  // asked.
  EXPECT_EQ(readProperty("GETPROPERTY(nowhere.lblScore.Caption)", substitute, windows), "(--Err#:91)");
  windows.failWith = property_errors::noControl("lblNothing");
  // An error from the windows comes back as its number in the same text form, here 730.
  EXPECT_EQ(readProperty("GETPROPERTY(test.lblNothing.Caption)", substitute, windows), "(--Err#:730)");
}

// A text, the whole number or error wholeValue should give for it, and the truth value or error
// truthValue should give.
struct ValueCase {
  const char* text;
  std::variant<long long, PropertyError> whole;
  std::variant<bool, PropertyError> truth;
};

class ValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, ReadsWholeNumbersAndTruthValues) {
  EXPECT_EQ(wholeValue(GetParam().text), GetParam().whole) << GetParam().text;
  EXPECT_EQ(truthValue(GetParam().text), GetParam().truth) << GetParam().text;
}

// Built once so that every case below compares against the same error value.
const PropertyError kMismatch = property_errors::typeMismatch();

// Decimals round half to even, so "2.5" gives 2 and "3.5" gives 4; "&H10" reads as hex 16, and
// blanks around a number are ignored. Truth words match in any case and with surrounding blanks,
// but are not whole numbers. Any nonzero number reads as true and 0 or "0.0" as false.
// "3000000000" is past the range wholeValue accepts, yet still reads as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTest,
    ::testing::Values(ValueCase{"1500", 1500LL, true}, ValueCase{" -15 ", -15LL, true}, ValueCase{"0", 0LL, false},
                      ValueCase{"2.5", 2LL, true}, ValueCase{"3.5", 4LL, true}, ValueCase{"&H10", 16LL, true},
                      ValueCase{"True", kMismatch, true}, ValueCase{" TRUE ", kMismatch, true},
                      ValueCase{"false", kMismatch, false}, ValueCase{"0.0", 0LL, false},
                      ValueCase{"yes", kMismatch, kMismatch}, ValueCase{"Truth", kMismatch, kMismatch},
                      ValueCase{"", kMismatch, kMismatch}, ValueCase{"12px", kMismatch, kMismatch},
                      ValueCase{"3000000000", property_errors::overflow(), true}),
    quiz::testing::numberedBy([](const ValueCase& c) { return std::string(c.text); }));

// The first component sits in the low byte: 255 fills it, 65280 (255 x 256) fills the second and
// 16711680 (255 x 65536) the third, matching colourNumber(255, 128, 1) = 255 + 32768 + 65536.
// -2147483633 and 2147483663 differ by 2^32 and share the low 32 bits 0x8000000F, so both give the
// flagged form with 15. 16777216 and -1 are invalid values, and non-numeric text is a type
// mismatch.
TEST(PropertyValues, ColourNumbers) {
  EXPECT_EQ(colourValue("255"), (std::variant<ColourNumber, PropertyError>(ColourNumber{false, 0, 255, 0, 0})));
  EXPECT_EQ(colourValue("16711680"), (std::variant<ColourNumber, PropertyError>(ColourNumber{false, 0, 0, 0, 255})));
  EXPECT_EQ(colourValue("65280"), (std::variant<ColourNumber, PropertyError>(ColourNumber{false, 0, 0, 255, 0})));
  EXPECT_EQ(colourValue("-2147483633"), (std::variant<ColourNumber, PropertyError>(ColourNumber{true, 15})));
  EXPECT_EQ(colourValue("2147483663"), (std::variant<ColourNumber, PropertyError>(ColourNumber{true, 15})));
  EXPECT_EQ(colourValue("16777216"), (std::variant<ColourNumber, PropertyError>(property_errors::invalidValue())));
  EXPECT_EQ(colourValue("-1"), (std::variant<ColourNumber, PropertyError>(property_errors::invalidValue())));
  EXPECT_EQ(colourValue("red"), (std::variant<ColourNumber, PropertyError>(kMismatch)));
  EXPECT_EQ(colourNumber(255, 128, 1), 255 + 128 * 256 + 65536);
  EXPECT_STREQ(booleanText(true), "True");
  EXPECT_STREQ(booleanText(false), "False");
}

}  // namespace
