/*
 * Runs the display block and the view step of a question script against a script engine, using a
 * RecordingHost and a FakeWindow. The fake window writes each request into the host's transcript,
 * so the window requests and the statements' own events, such as "message\t\tfirst", form one
 * ordered list to compare. The Blocks fixture clears the transcript and loads the script before
 * each run. A rewritten script is stored back into the host, so a later runQuestionBlock on the
 * same engine sees it.
 */
#include "examrun/question_blocks.h"

#include <gtest/gtest.h>

#include "common/paths.h"
#include "script/recording_host.h"
#include "support/folder_builder.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using script::Navigation;
using testing::RecordingHost;

// Every line, the last included, ends with CRLF, because the runner stores only lines ended by a
// line break, as the test without an end line shows.
std::string lines(std::initializer_list<const char*> ls) {
  std::string s;
  for (const char* l : ls) s += std::string(l) + "\r\n";
  return s;
}

// Writes what the blocks ask of the window into the host's transcript, in order with the
// statements' own events.
class FakeWindow : public DisplayBlockWindow, public ViewStepWindow {
 public:
  explicit FakeWindow(RecordingHost& host) : host_(host) {}
  bool wanted = false;
  bool visible = false;
  std::array<std::string, kOptionButtons> captions{};

  void resetDisplayRequests() override { note("reset"); }
  void addInlineImage(const std::string& file) override { note("image\t" + file); }
  void requestExhibitButton(const std::string& caption) override { note("button\t" + caption); }
  void addToPickList(const PickListFill& fill) override {
    std::string s = "list\t" + std::to_string(fill.widthTwips);
    for (const auto& item : fill.items) s += "\t" + item;
    note(s);
  }
  void showOptionPanel(const OptionPanelFill& fill) override {
    captions = fill.captions;
    std::string s = "options";
    // Only the first fill.shown captions go into the transcript, and the rest of the array stays
    // as filled.
    for (int i = 0; i < fill.shown; ++i) s += "\t" + captions[static_cast<size_t>(i)];
    note(s);
  }
  std::string questionScript() override { return host_.questionScript; }
  // Writing the script back into the host is what lets the shuffled option letters reach a later
  // runQuestionBlock.
  void storeQuestionScript(const std::string& script) override {
    host_.questionScript = script;
    note("stored");
  }

  bool typedAnswerWanted() override { return wanted; }
  void clearTypedAnswerWanted() override { wanted = false; }
  void showTypedAnswer() override {
    visible = true;
    note("show box");
  }
  void hideTypedAnswer() override {
    visible = false;
    note("hide box");
  }
  bool typedAnswerVisible() override { return visible; }
  void focusTypedAnswer() override { note("focus box"); }
  void forceScrollBar() override { note("scroll bar"); }
  void navigate(Navigation n) override { note(n == Navigation::Next ? "go next" : "go back"); }

 private:
  void note(const std::string& s) { host_.transcript.push_back(s); }
  RecordingHost& host_;
};

// host is declared before engine and window because both take it by reference in their
// initialisers, and members are built in declaration order.
struct Blocks {
  RecordingHost host;
  script::ScriptEngine engine{host};
  FakeWindow window{host};
  testing::TempFolder folder;

  // The engine looks up inlineimage files in this folder, so a picture has to be written here to
  // count as present.
  Blocks() { engine.setTestFolder(folder.str()); }

  std::vector<std::string> display(const std::string& script, DisplayBlockContext context = {}) {
    host.questionScript = script;
    host.transcript.clear();
    runDisplayBlock(engine, window, context);
    return host.transcript;
  }
  // Each view starts with the answer box hidden, so "show box" in a transcript always comes from
  // this step.
  std::vector<std::string> view(const std::string& script, ViewStepState state, bool wanted = true) {
    host.questionScript = script;
    host.transcript.clear();
    window.wanted = wanted;
    window.visible = false;
    runViewStep(engine, window, state);
    return host.transcript;
  }
};

using Transcript = std::vector<std::string>;

TEST(DisplayBlock, DirectivesAsTheRunnerReachesThem) {
  Blocks b;
  ASSERT_TRUE(paths::writeFileAtomic(b.folder.file("map.png"), "picture"));
  b.engine.variables().setText(1, "Green");
  const Transcript t = b.display(lines({
      "ondisplay",
      "message first",
      "showlist 200,Red,%S1%,Blue&#044; dark",
      "inlineimage map.png",
      "inlineimage gone.png",
      "showbutton See the Map",
      "if 1 = 1",
      "showoption Not, Seen",
      "end if",
      "showoption Yes , No",
      "message last",
      "end ondisplay",
  }));
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[0], "reset");
  EXPECT_EQ(t[1], "message\t\tfirst");
  EXPECT_EQ(t[2], "list\t3000\tRed\tGreen\tBlue, dark");
  EXPECT_EQ(t[3], "image\tmap.png");
  // A picture that is not there is reported with its line and left out.
  EXPECT_EQ(t[4].rfind("message\tQuizScript Error\t", 0), 0u) << t[4];
  EXPECT_NE(t[4].find("gone.png"), std::string::npos);
  EXPECT_NE(t[4].find("Line 5"), std::string::npos) << t[4];
  EXPECT_EQ(t[5], "button\tSee the Map");
  // Inside an if group the line only runs as a statement, which does nothing.
  EXPECT_EQ(t[6], "options\tYes\tNo");
  EXPECT_EQ(t[7], "message\t\tlast");
}

TEST(DisplayBlock, RedrawingOnlyScans) {
  // While redrawing for a resize or a text size nothing runs, also past the 100th slot's limit
  // of the runner: the directives are read all the same.
  Blocks b;
  DisplayBlockContext redraw;
  redraw.rerendering = true;
  const Transcript t = b.display(lines({"ondisplay", "message not now", "if 1 = 1", "showbutton Inside", "end if",
                                        "showlist 10,a", "end ondisplay", "ondisplay", "showbutton Again",
                                        "end ondisplay"}),
                                 redraw);
  // Only directives appear in the transcript, including the one inside the if and those of the
  // second ondisplay block. The showlist width of 10 becomes 150 twips.
  EXPECT_EQ(t, (Transcript{"reset", "button\tInside", "list\t150\ta", "button\tAgain"}));
}

TEST(DisplayBlock, NoBlockOnlyResets) {
  Blocks b;
  // Without an ondisplay block, or with no script at all, the window is still reset.
  EXPECT_EQ(b.display(lines({"onview", "showbutton x", "end onview"})), (Transcript{"reset"}));
  EXPECT_EQ(b.display(""), (Transcript{"reset"}));
}

TEST(DisplayBlock, ShuffledOptionsCarryTheScriptAlong) {
  // Choice A ("Paris") is item 0 and lands in opt(6); after closing up it is the third option, so
  // the script's "Click OptionA" becomes "Click OptionC" in memory and the button press follows.
  Blocks b;
  DisplayBlockContext context;
  context.shuffleOptions = true;
  context.displaySlots = {0, 7, 2, 9, 4, 1, 3, 5, 6, 8};
  context.choiceA = "Paris";
  const std::string script = lines({"ondisplay", "showoption Paris,Rome,Oslo,Bern", "end ondisplay",
                                    "onbuttonpress", "Click OptionA", "end onbuttonpress"});
  const Transcript t = b.display(script, context);
  // "stored" comes after the options entry, because the script is written back only once the
  // shuffled panel has been shown.
  EXPECT_EQ(t, (Transcript{"reset", "options\tRome\tBern\tParis\tOslo", "stored"}));
  EXPECT_NE(b.host.questionScript.find("Click OptionC"), std::string::npos);
  EXPECT_EQ(b.host.questionScript.find("Click OptionA"), std::string::npos);
  b.host.transcript.clear();
  b.engine.runQuestionBlock("onbuttonpress", true);
  // The click runs from the rewritten script, and the host logs its target in lowercase.
  EXPECT_EQ(b.host.transcript, (Transcript{"click\toptionc"}));

  // Without the shuffle the options keep their order and the script stays as written.
  Blocks plain;
  context.shuffleOptions = false;
  EXPECT_EQ(plain.display(script, context), (Transcript{"reset", "options\tParis\tRome\tOslo\tBern"}));
  EXPECT_EQ(plain.host.questionScript, script);
}

TEST(DisplayBlock, EachShowOptionFillsThePanelAfresh) {
  // With the shuffle, a second showoption shows its own items, not those of the first.
  Blocks b;
  DisplayBlockContext context;
  context.shuffleOptions = true;
  context.displaySlots = {0, 7, 2, 9, 4, 1, 3, 5, 6, 8};
  const Transcript t =
      b.display(lines({"ondisplay", "showoption a,b,c,d", "showoption x,y", "end ondisplay"}), context);
  // Each showoption fills the panel anew from its own items, here two of them.
  EXPECT_EQ(t, (Transcript{"reset", "options\tb\td\ta\tc", "options\ty\tx"}));
}

TEST(QuestionScriptRunner, BlockWithoutEndLineRunsTheFillerToSlot100) {
  // The last line is not ended by a line break, so it is not stored: the block runs the "NA"
  // slots up to slot 100 and stops there without a problem.
  Blocks b;
  b.host.questionScript = "onview\r\nmessage only\r\nend onview";
  int reached = 0, fillers = 0;
  script::QuestionBlockOptions options;
  options.onLine = [&](const std::string& line, const std::string&) {
    ++reached;
    if (line == "NA") ++fillers;
  };
  b.engine.runQuestionBlock("onview", options);
  // The 99 lines reached are the one stored "message only" line plus 98 "NA" fillers. The
  // unterminated "end onview" is not among them.
  EXPECT_EQ(reached, 99);
  EXPECT_EQ(fillers, 98);
  EXPECT_EQ(b.host.transcript, (Transcript{"message\t\tonly"}));
}

struct ViewCase {
  const char* name;
  std::string script;
  ViewStepState state;
  bool typedQuestion;
  Transcript expected;
};

// This is the state in which the onview block really runs. The initial-appearance, before-running
// and rerendering rows skip the block.
const ViewStepState kRunning{"cmdNext", true, false};

class ViewStep : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewStep, Steps) {
  const ViewCase& c = GetParam();
  Blocks b;
  EXPECT_EQ(b.view(c.script, c.state, c.typedQuestion), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewStep,
    ::testing::Values(
        ViewCase{"InitialAppearancePass", lines({"onview", "message no", "end onview"}), {"MAIN", true, false}, true, {}},
        ViewCase{"BeforeRunning", lines({"onview", "message no", "end onview"}), {"", false, false}, true,
                 {"show box", "focus box"}},
        ViewCase{"EmptyScript", "", kRunning, true, {"show box", "focus box"}},
        ViewCase{"EmptyScriptChoiceQuestion", "", kRunning, false, {}},
        ViewCase{"Rerendering", lines({"onview", "message no", "end onview"}), {"", true, true}, true, {}},
        ViewCase{"NoViewBlock", lines({"ondisplay", "message no", "end ondisplay"}), kRunning, true,
                 {"show box", "focus box"}},
        ViewCase{"AnswerBoxOff", lines({"onview", "AnswerBox Off", "message after", "end onview"}), kRunning, true,
                 {"hide box", "message\t\tafter"}},
        ViewCase{"AnswerBoxOffThenOn", lines({"onview", "answerbox off", "answerbox on", "end onview"}), kRunning,
                 true, {"hide box", "show box"}},
        ViewCase{"AnswerBoxOnInChoiceQuestion", lines({"onview", "answerbox on", "end onview"}), kRunning, false, {}},
        ViewCase{"AnswerBoxOffInsideIf", lines({"onview", "if 1 = 1", "answerbox off", "end if", "end onview"}),
                 kRunning, true, {"show box", "focus box"}},
        ViewCase{"ScrollBarIgnoresLaterErrors",
                 lines({"onview", "if nothing", "end if", "scrollbar on", "if still nothing", "end if",
                        "message done", "end onview"}),
                 kRunning, false,
                 {"message\tQuizScript Error\tQuizScript Error\\n\\nLine 2: The if has no comparison operator (=, >=, "
                  "<=, !, >, <, <>, !=, ==); its lines are skipped.\\n\\nif nothing",
                  "scroll bar", "message\t\tdone"}},
        ViewCase{"NavigationEndsTheBlockAfterTheBox",
                 lines({"onview", "message leaving", "click next", "message never", "end onview"}), kRunning, true,
                 {"message\t\tleaving", "show box", "focus box", "go next"}},
        ViewCase{"Back", lines({"onview", "click back", "end onview"}), kRunning, false, {"go back"}}),
    quiz::testing::byName);

TEST(ViewStepErrors, ShownAgainInTheNextBlock) {
  // "scrollbar on" silences only the rest of its own block.
  Blocks b;
  b.view(lines({"onview", "scrollbar on", "if a", "end if", "end onview"}), kRunning, false);
  EXPECT_EQ(b.host.transcript, (Transcript{"scroll bar"}));
  b.host.transcript.clear();
  b.host.questionScript = lines({"onclickoption", "if b", "end if", "end onclickoption"});
  // A new block reports errors again, so the silencing has ended.
  b.engine.runQuestionBlock("onclickoption", true);
  ASSERT_EQ(b.host.transcript.size(), 1u);
  EXPECT_EQ(b.host.transcript[0].rfind("message\tQuizScript Error", 0), 0u);
}

TEST(ViewStepOutcomes, SwitchedOffAndNavigated) {
  Blocks b;
  b.host.questionScript = lines({"onview", "answerbox off", "click next", "end onview"});
  b.window.wanted = true;
  // Because the box was switched off, no "show box" or "focus box" comes before the navigation,
  // and the engine's navigated flag is set as well as the outcome.
  const ViewStepOutcome o = runViewStep(b.engine, b.window, kRunning);
  EXPECT_TRUE(o.answerBoxSwitchedOff);
  EXPECT_EQ(o.navigated, Navigation::Next);
  EXPECT_TRUE(b.engine.flags().navigated);
  // The view step performs the navigation itself, after the box: the host is not asked.
  EXPECT_EQ(b.host.transcript, (Transcript{"hide box", "go next"}));
}

}  // namespace
}  // namespace quiz
