// The shared prompt operations, the input dialogs' contents and the small text rules.
#include <gtest/gtest.h>

#include "common/input_dialog_model.h"
#include "common/input_operation.h"
#include "examrun/text_marks.h"
#include "support/fakes.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using testing::FakePrompts;

// One row per kind and answer. A kind that the rules don't know, including the lowercase "string",
// is matched case-sensitively and accepts anything.
struct InputCase {
  const char* kind;
  const char* answer;
  const char* refusal;  // "" when accepted
  const char* title;
};

class InputRules : public ::testing::TestWithParam<InputCase> {};

// The text streamed after EXPECT_FALSE is only evaluated when the expectation fails, that is when
// a refusal exists, so refusal->message is only reached then.
TEST_P(InputRules, AcceptOrRefuse) {
  const InputCase& c = GetParam();
  const auto refusal = checkInput(c.kind, c.answer);
  if (std::string(c.refusal).empty()) {
    EXPECT_FALSE(refusal) << c.kind << " '" << c.answer << "' refused with " << refusal->message;
  } else {
    ASSERT_TRUE(refusal) << c.kind << " '" << c.answer << "' accepted";
    EXPECT_EQ(refusal->message, c.refusal);
    EXPECT_EQ(refusal->title, c.title);
  }
}

constexpr const char* kEntered = "Nothing was entered. Please try again.";
constexpr const char* kSelected = "Nothing was selected. Please try again.";
constexpr const char* kNumeric = "Please enter a numeric value.";

// For Integer, a leading number is enough ("12abc", "-3", " 7"), and text that reads as zero
// passes only when it is exactly "0", so "00" and "0.0" are refused. For String, only empty text
// is refused, so " " passes. Typed kinds are refused as "Invalid Entry", while List, HotSpot,
// DragAndDrop and Order are refused as "Invalid Selection".
INSTANTIATE_TEST_SUITE_P(
    Kinds, InputRules,
    ::testing::Values(InputCase{"", "x", "", ""}, InputCase{"", "", kEntered, "Invalid Entry"},
                      InputCase{"String", " ", "", ""}, InputCase{"String", "", kEntered, "Invalid Entry"},
                      InputCase{"Integer", "0", "", ""}, InputCase{"Integer", "42", "", ""},
                      InputCase{"Integer", "12abc", "", ""}, InputCase{"Integer", "-3", "", ""},
                      InputCase{"Integer", " 7", "", ""}, InputCase{"Integer", "abc", kNumeric, "Invalid Entry"},
                      InputCase{"Integer", "0.0", kNumeric, "Invalid Entry"},
                      InputCase{"Integer", "00", kNumeric, "Invalid Entry"},
                      InputCase{"Integer", "", kEntered, "Invalid Entry"},
                      InputCase{"List", "Red", "", ""}, InputCase{"List", "", kSelected, "Invalid Selection"},
                      InputCase{"HotSpot", "", kSelected, "Invalid Selection"},
                      InputCase{"DragAndDrop", "", "Nothing was moved. Please try again.", "Invalid Selection"},
                      InputCase{"Doc", "", kEntered, "Invalid Entry"}, InputCase{"Doc", "a\r\nb", "", ""},
                      InputCase{"Order", "", kSelected, "Invalid Selection"}, InputCase{"Order", " 2 1", "", ""},
                      InputCase{"Colour", "", "", ""}, InputCase{"string", "", "", ""}),
    quiz::testing::numberedBy([](const InputCase& c) { return std::string(c.kind) + " " + c.answer; }));

// The answers "", "abc" and "12abc" give five prompts in turn: input, a refusal for the empty
// answer, input, a refusal for the non-numeric one, then the last input. lastMessage still holds
// the final refusal after the answer is accepted.
TEST(InputOperation, AsksAgainAfterEachRefusalUntilAccepted) {
  FakePrompts prompts;
  PromptValues values;
  prompts.inputAnswers = {"", "abc", "12abc"};
  EXPECT_EQ(runInputOperation(prompts, values, "Integer", "How many?", "Count"), "12abc");
  ASSERT_EQ(prompts.shown.size(), 5u);
  EXPECT_EQ(prompts.shown[0].kind, "input:Integer");
  EXPECT_EQ(prompts.shown[1].message, kEntered);
  EXPECT_EQ(prompts.shown[1].title, "Invalid Entry");
  EXPECT_EQ(prompts.shown[3].message, kNumeric);
  EXPECT_EQ(prompts.shown[4].kind, "input:Integer");
  EXPECT_EQ(values.inputResult, "12abc");
  EXPECT_EQ(values.lastMessage, kNumeric);
}

TEST(InputOperation, EmptyKindIsAStringAndListMessagesLoseTheirLineBreak) {
  FakePrompts prompts;
  PromptValues values;
  prompts.inputAnswers = {"me", "Red"};
  runInputOperation(prompts, values, "", "Name?", "T");
  EXPECT_EQ(prompts.shown[0].kind, "input:String");
  // The List request's trailing CRLF is stripped before the prompt is shown.
  runInputOperation(prompts, values, "List", "Pick,Red,Blue\r\n", "");
  EXPECT_EQ(prompts.shown[1].message, "Pick,Red,Blue");
  EXPECT_EQ(values.inputResult, "Red");
}

// The order text comes back unchanged as the input result, leading space included, and the yes/no
// answer is left empty afterwards.
TEST(InputOperation, OrderTextTravelsThroughTheYesNoCarrier) {
  FakePrompts prompts;
  PromptValues values;
  prompts.inputAnswers = {" 2 1 3"};
  runInputOperation(prompts, values, "Order", "Sort,a,b,c", "");
  EXPECT_EQ(values.inputResult, " 2 1 3");
  EXPECT_EQ(values.yesNoAnswer, "");
}

// A dialog that is closed without an answer (or a picture entry that cannot be shown) ends the
// operation with an empty result, after whatever refusals came before; it is never asked again.
TEST(InputOperation, ClosingTheDialogEndsTheOperationWithAnEmptyResult) {
  // The message "pic.png,1,2,3,4" doubles as a picture request for HotSpot and DragAndDrop. With
  // one empty answer scripted, each kind shows input, a refusal message, then input again, and the
  // closed second dialog overwrites "before" with "".
  for (const char* kind : {"", "String", "Integer", "List", "HotSpot", "DragAndDrop", "Doc", "Order"}) {
    SCOPED_TRACE(kind);
    FakePrompts prompts;
    prompts.inputLimit = 10;
    PromptValues values;
    values.inputResult = "before";
    prompts.inputAnswers = {""};  // refused once, then the window is closed
    EXPECT_NO_THROW(EXPECT_EQ(runInputOperation(prompts, values, kind, "pic.png,1,2,3,4", ""), ""));
    EXPECT_EQ(values.inputResult, "");
    ASSERT_EQ(prompts.shown.size(), 3u);
    EXPECT_EQ(prompts.shown[1].kind, "message");
    EXPECT_EQ(prompts.shown[2].kind, std::string("input:") + (*kind ? kind : "String"));
  }
}

// An unknown kind opens no dialog and returns the previous input result untouched.
TEST(InputOperation, UnknownKindShowsNothingAndKeepsTheResult) {
  FakePrompts prompts;
  PromptValues values;
  values.inputResult = "before";
  EXPECT_EQ(runInputOperation(prompts, values, "Colour", "?", ""), "before");
  EXPECT_TRUE(prompts.shown.empty());
}

// askYesNo returns "YES" or "NO" from the answer, yet the stored yesNoAnswer is reset to "NO"
// after the first call. An empty title passes through to the shown prompt unchanged.
TEST(SharedPrompts, YesNoAnswerIsResetAndLastMessageKept) {
  FakePrompts prompts;
  PromptValues values;
  prompts.yesNoAnswers = {true, false};
  EXPECT_EQ(askYesNo(prompts, values, "Sure?", "Q"), "YES");
  EXPECT_EQ(values.yesNoAnswer, "NO");
  EXPECT_EQ(askYesNo(prompts, values, "Sure?", "Q"), "NO");
  showInformation(prompts, values, "Saved.", "");
  EXPECT_EQ(values.lastMessage, "Saved.");
  EXPECT_EQ(prompts.shown.back().title, "");
}

// The first comma-separated part is the prompt and the rest are items, each trimmed of spaces.
// "&#044;" is the escaped comma.
TEST(ListRequest, PromptThenItemsTrimmed) {
  const ListRequest r = splitListRequest("Pick one, Red ,Green,Blue");
  EXPECT_EQ(r.prompt, "Pick one");
  EXPECT_EQ(r.items, (std::vector<std::string>{"Red", "Green", "Blue"}));
  // Only the prompt turns the escaped comma back, unless the items do too (ordering captions).
  const ListRequest list = splitListRequest("A&#044; B,x&#044;y");
  EXPECT_EQ(list.prompt, "A, B");
  EXPECT_EQ(list.items[0], "x&#044;y");
  EXPECT_EQ(splitListRequest("A,x&#044;y", true).items[0], "x,y");
  EXPECT_TRUE(splitListRequest("").items.empty());
}

// Integer fills frmInput with the given title and message. Doc puts the message in the title and
// ignores the given title. List leaves the title empty and shows only the prompt part.
TEST(InputFilling, EachKindFillsItsDialog) {
  InputFilling f = inputFilling("Integer", "How many?", "Count");
  EXPECT_EQ(f.dialog, "frmInput");
  EXPECT_EQ(f.title, "Count");
  EXPECT_EQ(f.message, "How many?");
  f = inputFilling("Doc", "Write it", "ignored");
  EXPECT_EQ(f.dialog, "frmInputDoc");
  EXPECT_EQ(f.title, "Write it");
  EXPECT_EQ(f.message, "");
  f = inputFilling("List", "Pick one,Red,Green", "ignored");
  EXPECT_EQ(f.dialog, "frmInputList");
  EXPECT_EQ(f.title, "");
  EXPECT_EQ(f.message, "Pick one");
  EXPECT_EQ(f.items.size(), 2u);
  // Eleven items are cut to kOrderButtons, and the last kept item is "9", so the ninth item is the
  // last to get a button.
  f = inputFilling("Order", "Sort,1,2,3,4,5,6,7,8,9,10,11", "");
  EXPECT_EQ(f.dialog, "frmInputOrder");
  EXPECT_EQ(f.items.size(), kOrderButtons);  // the tenth and later have no button
  EXPECT_EQ(f.items.back(), "9");
}

// press(i) records button i once: a repeat returns false, and so does index 9, one past the last
// button. Each press appends a space and i + 1, so pressing 1, 0, 2 gives " 2 1 3". numberOf(i) is
// the button's place in that sequence, so button 1 gets 1 and button 0 gets 2.
TEST(OrderEntry, PressesMakeTheOrderTextAndResetClearsIt) {
  OrderEntry e;
  EXPECT_TRUE(e.press(1));
  EXPECT_TRUE(e.press(0));
  EXPECT_FALSE(e.press(0));  // a pressed button is disabled
  EXPECT_TRUE(e.press(2));
  EXPECT_FALSE(e.press(9));
  EXPECT_EQ(e.orderText(), " 2 1 3");
  EXPECT_EQ(e.counter(), 3);
  EXPECT_EQ(e.numberOf(1), 1);
  EXPECT_EQ(e.numberOf(0), 2);
  e.reset();
  EXPECT_EQ(e.orderText(), "");
  EXPECT_EQ(e.counter(), 0);
  EXPECT_FALSE(e.pressed(1));
  EXPECT_TRUE(e.press(1));
  EXPECT_EQ(e.orderText(), " 2");
  EXPECT_EQ(orderDialogHeightTwips(2), 3080);
}

struct TextCase {
  const char* in;
  const char* out;
};

class MarkLinks : public ::testing::TestWithParam<TextCase> {};
TEST_P(MarkLinks, WrapsAddresses) { EXPECT_EQ(markLinks(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkLinks,
    ::testing::Values(
        TextCase{"no links here", "no links here"},
        TextCase{"see http://a.example/x now", "see <a href='http://a.example/x'>http://a.example/x</a> now"},
        TextCase{"http://start.example", "<a href='http://start.example'>http://start.example</a>"},
        TextCase{"ends at HTTP://End.example", "ends at <a href='HTTP://End.example'>HTTP://End.example</a>"},
        TextCase{"line http://a.b\r\nnext", "line <a href='http://a.b'>http://a.b</a>\r\nnext"},
        TextCase{"two http://a http://a", "two <a href='http://a'>http://a</a> <a href='http://a'>http://a</a>"},
        TextCase{"open file:///c:/x.txt", "open <a href='file:///c:/x.txt'>file:///c:/x.txt</a>"},
        TextCase{"http://a\tb", "<a href='http://a\tb'>http://a\tb</a>"}),
    quiz::testing::numberedBy([](const TextCase& c) { return std::string(c.in); }));

class VisiblePart : public ::testing::TestWithParam<TextCase> {};
TEST_P(VisiblePart, CutsAtTheMarker) { EXPECT_EQ(visiblePart(GetParam().in), GetParam().out); }
// The text is cut at the start of the line holding the first uppercase "#HIDDEN", along with the
// line break before it, so "x#HIDDEN" gives "". The lowercase marker is kept as plain text.
INSTANTIATE_TEST_SUITE_P(Texts, VisiblePart,
                         ::testing::Values(TextCase{"all of it", "all of it"},
                                           TextCase{"first line\r\n#HIDDEN secret", "first line"},
                                           TextCase{"#HIDDEN at once", ""}, TextCase{"x#HIDDEN", ""},
                                           TextCase{"lower #hidden stays", "lower #hidden stays"},
                                           TextCase{"a\r\n#HIDDEN b\r\n#HIDDEN c", "a"}),
    quiz::testing::numberedBy([](const TextCase& c) { return std::string(c.in); }));

}  // namespace
}  // namespace quiz
