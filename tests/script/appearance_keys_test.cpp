/*
 * Tests the readers of a quiz script's appearance keys. initializeKeyLines picks out the lines
 * inside initialize blocks, and appearanceSettings turns such lines into typed settings for the
 * one window named by its prefix. defaultDialogTitle takes the message-box caption, and
 * readMoveStatement turns a move statement into a window slot and a placement. Captions may pass
 * through the engine's substitution; here that is fakeEvaluate, which wraps its input in angle
 * brackets so a test can see whether it ran.
 */
#include "script/appearance_keys.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <array>

namespace quiz::script {
namespace {

// Captions go through the engine's substitution; this one marks what it was given.
std::string fakeEvaluate(std::string_view text) { return "<" + std::string(text) + ">"; }

// Block markers match without regard to case or surrounding blanks, and each key line comes back
// trimmed. Lines in other blocks such as onstart, and lines before any block, are dropped.
TEST(InitializeKeyLines, ReadsEveryInitializeBlockAndNothingElse) {
  const std::vector<std::string> script{
      "app.textcolor 255,000,000",  // outside a block: not a key line
      "  Initialize ",
      "app.font Arial",
      "   msgbox.textsize 12  ",
      "END INITIALIZE",
      "onstart",
      "test.printbutton off",
      "end onstart",
      "initialize",
      "test.printbutton off",
      "end initialize",
      "initialize",  // a block without its end line runs to the end of the script
      "reviewq.list.font Courier",
  };
  EXPECT_EQ(initializeKeyLines(script), (std::vector<std::string>{"app.font Arial", "msgbox.textsize 12",
                                                                   "test.printbutton off",
                                                                   "reviewq.list.font Courier"}));

  // The LineTable overload must give the same key lines as the vector overload once the same
  // script is assigned into the table.
  LineTable table(kRuntimeScriptLines, kRuntimeFiller);
  table.assign(script);
  EXPECT_EQ(initializeKeyLines(table), initializeKeyLines(script));
}

// One colour line and the colour appearanceSettings should read from it.
struct ColourCase {
  const char* line;
  Rgb colour;
};

class AppearanceColourTest : public ::testing::TestWithParam<ColourCase> {};

// The three numbers sit at the fixed places 2-4, 6-8 and 10-12 after the key name.
TEST_P(AppearanceColourTest, ReadsTheFixedPlaces) {
  const ColourCase& c = GetParam();
  // Passing nullptr as the evaluator shows that colour lines are read without calling one. An app.
  // key counts for the msgbox window too.
  const std::vector<AppearanceSetting> s = appearanceSettings({c.line}, "msgbox", nullptr);
  ASSERT_EQ(s.size(), 1u) << c.line;
  EXPECT_EQ(s[0].colour, c.colour) << c.line;
}

// Worked example: after "app.textcolor", the rest " 10,200,30" holds "10," at places 2-4, "00," at
// 6-8 and "0" at 10-12, giving 10, 0 and 0. Each piece reads its leading digits, so "12x" is 12
// and "abc" is 0, and the result is held to 0..255, so 999 and 300 become 255 and -12 becomes 0.
// Key names match in any case, and a missing number reads 0.
INSTANTIATE_TEST_SUITE_P(
    Colours, AppearanceColourTest,
    ::testing::Values(ColourCase{"app.textcolor 255,000,000", {255, 0, 0}},
                      ColourCase{"app.textcolor 000,000,255", {0, 0, 255}},
                      ColourCase{"app.textcolor 255,0,0", {255, 0, 0}},   // "0,0" and "" read 0
                      ColourCase{"app.textcolor 10,200,30", {10, 0, 0}},  // "10,", "00," and "0"
                      ColourCase{"APP.TEXTCOLOR 001,002,003", {1, 2, 3}},
                      ColourCase{"msgbox.backcolor abc,12x,999", {0, 12, 255}},  // held to 0..255
                      ColourCase{"msgbox.backcolor -12,300,255", {0, 255, 255}},
                      ColourCase{"app.titlebar.backcolor 128", {128, 0, 0}},
                      ColourCase{"app.titlebar.textcolor", {0, 0, 0}}),
    quiz::testing::numberedBy([](const ColourCase& c) { return std::string(c.line); }));

TEST(AppearanceValueForms, FontSizeCaptionAndTextReadTheRestOfTheLine) {
  const std::vector<std::string> lines{
      "test.titlebar.font Comic Sans MS", "test.titlebar.textsize 14pt", "test.titlebar.caption Hello %S1%",
      "test.reviewbuttoncaption Go to %S1%", "test.questiontextsize 12.5", "test.textsize"};
  // Font and caption values keep the whole rest of the line, blanks included. Sizes keep only the
  // leading number, so "14pt" gives 14 and a bare key gives 0. Only the title-bar caption goes
  // through the evaluator.
  const std::vector<AppearanceSetting> s = appearanceSettings(lines, "test", fakeEvaluate);
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0], (AppearanceSetting{AppearanceKey::TitleFont, "Comic Sans MS", 0, {}}));
  EXPECT_EQ(s[1], (AppearanceSetting{AppearanceKey::TitleTextSize, "", 14, {}}));
  EXPECT_EQ(s[2], (AppearanceSetting{AppearanceKey::TitleCaption, "<Hello %S1%>", 0, {}}));  // substituted
  EXPECT_EQ(s[3], (AppearanceSetting{AppearanceKey::ReviewButtonCaption, "Go to %S1%", 0, {}}));  // raw
  EXPECT_EQ(s[4], (AppearanceSetting{AppearanceKey::QuestionTextSize, "", 12, {}}));  // half to even
  EXPECT_EQ(s[5], (AppearanceSetting{AppearanceKey::TextSize, "", 0, {}}));
}

// For the msgbox prefix only app. and msgbox. lines count, and selectq. and reviewq. lines are
// skipped. Repeats of a key are all kept in line order, so the last one is applied last.
TEST(AppearanceSettings, TakesAppAndOwnKeysInLineOrder) {
  const std::vector<std::string> lines{"msgbox.textsize 9",  "app.textsize 11",          "selectq.textsize 20",
                                       "app.titlebar.caption X", "msgbox.titlebar.caption Y", "app.font Arial",
                                       "msgbox.font Verdana", "reviewq.list.font Courier"};
  const std::vector<AppearanceSetting> s = appearanceSettings(lines, "msgbox", nullptr);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0], (AppearanceSetting{AppearanceKey::TextSize, "", 9, {}}));
  EXPECT_EQ(s[1], (AppearanceSetting{AppearanceKey::TextSize, "", 11, {}}));  // the later line wins
  EXPECT_EQ(s[2], (AppearanceSetting{AppearanceKey::TitleCaption, "Y", 0, {}}));  // no app. caption
  EXPECT_EQ(s[3], (AppearanceSetting{AppearanceKey::Font, "Arial", 0, {}}));
  EXPECT_EQ(s[4], (AppearanceSetting{AppearanceKey::Font, "Verdana", 0, {}}));
}

// A window prefix, one line, and the key that line should yield for that window, or nullopt when
// it yields nothing.
struct KeyCase {
  const char* prefix;
  const char* line;
  std::optional<AppearanceKey> key;
};

class WindowKeyTest : public ::testing::TestWithParam<KeyCase> {};

// A nullopt case must give no setting at all; any other case must give exactly one setting with
// the expected key.
TEST_P(WindowKeyTest, BelongsToItsWindowOnly) {
  const KeyCase& c = GetParam();
  const std::vector<AppearanceSetting> s = appearanceSettings({c.line}, c.prefix, nullptr);
  if (!c.key) {
    EXPECT_TRUE(s.empty()) << c.prefix << ": " << c.line;
    return;
  }
  ASSERT_EQ(s.size(), 1u) << c.prefix << ": " << c.line;
  EXPECT_EQ(s[0].key, *c.key) << c.prefix << ": " << c.line;
}

// On/off switches such as printbutton must fill the whole line, while questioncounter off also
// matches with trailing words. app.interface applies to test but not to msgbox, and
// app.confirmexit applies only to test and never as test.confirmexit. A line belongs to a window
// only when it starts with that window's own name, so correct. lines never reach the incorrect
// window. A key that begins a longer key, as textsize begins textsizebutton, does not capture the
// longer one.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeyTest,
    ::testing::Values(
        KeyCase{"test", "test.printbutton off", AppearanceKey::PrintButtonOff},
        KeyCase{"test", "Test.PrintButton OFF", AppearanceKey::PrintButtonOff},
        KeyCase{"test", "test.printbutton off now", std::nullopt},  // a switch is the whole line
        KeyCase{"test", "test.questioncounter off please", AppearanceKey::QuestionCounterOff},  // a prefix
        KeyCase{"test", "test.textsizebutton off", AppearanceKey::TextSizeButtonOff},  // not test.textsize
        KeyCase{"test", "app.interface 3d", AppearanceKey::Interface3d},
        KeyCase{"test", "test.interface 3d", AppearanceKey::Interface3d},
        KeyCase{"msgbox", "app.interface 3d", std::nullopt},
        KeyCase{"test", "app.confirmexit off", AppearanceKey::ConfirmExitOff},
        KeyCase{"test", "test.confirmexit off", std::nullopt},
        KeyCase{"msgbox", "app.confirmexit off", std::nullopt},
        KeyCase{"test", "test.border mergetitlebar", AppearanceKey::BorderMergeTitleBar},
        KeyCase{"test", "test.border mergebackground", AppearanceKey::BorderMergeBackground},
        KeyCase{"test", "test.bordercolor 010,020,030", AppearanceKey::BorderColour},
        KeyCase{"test", "test.resizable on", AppearanceKey::Resizable},
        KeyCase{"test", "test.showobjective on", AppearanceKey::ShowObjective},
        KeyCase{"test", "test.showanswersbuttoncaption Answers", AppearanceKey::ShowAnswersButtonCaption},
        KeyCase{"test", "test.explanationbuttoncaption Why", AppearanceKey::ExplanationButtonCaption},
        KeyCase{"reviewq", "reviewq.list.backcolor 255,255,255", AppearanceKey::ListBackColour},
        KeyCase{"reviewq", "reviewq.backcolor 255,255,255", AppearanceKey::BackColour},
        KeyCase{"msgbox", "reviewq.list.font Arial", std::nullopt},
        KeyCase{"scorereport", "scorereport.summary off", AppearanceKey::HideSummary},
        KeyCase{"scorereport", "scorereport.summary.caption Report", AppearanceKey::SummaryCaption},
        KeyCase{"scorereport", "scorereport.showbargraphs off", AppearanceKey::HideBarGraphs},
        KeyCase{"scorereport", "scorereport.button.printresults off", AppearanceKey::HidePrintResults},
        KeyCase{"scorereport", "scorereport.button.printreport off", AppearanceKey::HidePrintReport},
        KeyCase{"test", "scorereport.summary off", std::nullopt},
        KeyCase{"incorrect", "correct.textcolor 255,000,000", std::nullopt},
        KeyCase{"correct", "correct.textcolor 255,000,000", AppearanceKey::TextColour},
        KeyCase{"instructions", "instructions.titlebar.backcolor 000,000,000", AppearanceKey::TitleBackColour}),
    quiz::testing::numberedBy([](const KeyCase& c) { return std::string(c.line); }));

// With no msgbox caption line the title is empty. With several, the last one wins; its key matches
// in any case and its value passes through the evaluator.
TEST(DefaultDialogTitle, IsTheLastMessageBoxCaptionSubstituted) {
  EXPECT_EQ(defaultDialogTitle({"app.font Arial"}, fakeEvaluate), "");
  EXPECT_EQ(defaultDialogTitle({"msgbox.titlebar.caption First", "MsgBox.TitleBar.Caption Quiz %S1%"}, fakeEvaluate),
            "<Quiz %S1%>");
}

// A move statement and the slot and placement expected from it, or nullopt when the statement is
// not read as a move.
struct MoveCase {
  const char* statement;
  std::optional<MoveStatement> move;
};

class MoveStatementTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveStatementTest, FillsTheWindowSlotInTwips) {
  // The substitution here turns %V1% into 40.
  auto evaluate = [](std::string_view text) {
    std::string s(text);
    const size_t at = s.find("%V1%");
    if (at != std::string::npos) s.replace(at, 4, "40");
    return s;
  };
  const std::optional<MoveStatement> got = readMoveStatement(GetParam().statement, evaluate);
  const std::optional<MoveStatement>& want = GetParam().move;
  // Slot and placement are compared only when a move is expected.
  ASSERT_EQ(got.has_value(), want.has_value()) << GetParam().statement;
  if (!want) return;
  EXPECT_EQ(got->slot, want->slot) << GetParam().statement;
  // Comparing the four fields as one array prints all of them when any one differs.
  const WindowPlacement &g = got->placement, &w = want->placement;
  EXPECT_EQ((std::array{g.left, g.top, g.width, g.height}), (std::array{w.left, w.top, w.width, w.height}))
      << GetParam().statement;
}

// Builds an expected statement from values already in twips, cast to int16_t for the placement
// fields.
MoveStatement move(int slot, int left, int top, int width, int height) {
  MoveStatement m;
  m.slot = slot;
  m.placement.left = static_cast<int16_t>(left);
  m.placement.top = static_cast<int16_t>(top);
  m.placement.width = static_cast<int16_t>(width);
  m.placement.height = static_cast<int16_t>(height);
  return m;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveStatementTest,
    ::testing::Values(MoveCase{"explanation.move 10, 20, 400, 300", move(2, 150, 300, 6000, 4500)},
                      MoveCase{"Test.Move 1,2", move(1, 15, 30, 0, 0)},  // what is missing stays 0
                      MoveCase{"browser.move %V1%, 0, 0, 0", move(10, 600, 0, 0, 0)},  // substituted
                      MoveCase{"scorereport.move 10.5, -4, 3000, 1e9", move(9, 158, -60, 32767, 32767)},
                      MoveCase{"msgbox.move a, 7px, , 2", move(6, 0, 105, 0, 30)},
                      MoveCase{"correct.move 1,1,1,1", move(3, 15, 15, 15, 15)},
                      MoveCase{"incorrect.move 1,1,1,1", move(4, 15, 15, 15, 15)},
                      MoveCase{"reviewq.move 1,1,1,1", move(5, 15, 15, 15, 15)},
                      MoveCase{"selectq.move 1,1,1,1", move(7, 15, 15, 15, 15)},
                      MoveCase{"instructions.move 1,1,1,1", move(8, 15, 15, 15, 15)},
                      MoveCase{"box.move 1,2,3,4", std::nullopt},
                      MoveCase{"%S1% = box.move", std::nullopt}),
    quiz::testing::numberedBy([](const MoveCase& c) { return std::string(c.statement); }));

}  // namespace
}  // namespace quiz::script
