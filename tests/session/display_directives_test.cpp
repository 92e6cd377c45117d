/*
 * Checks how display directive lines in a question's script are recognised and parsed, and how a
 * shuffled option panel is filled. readDirective gives the kind and argument of one line, and
 * parseShowList and parseShowOption split arguments into items. fillOptionPanel places items on
 * the option buttons through a slot table and reports the button reference to rewrite.
 * rewriteOptionReference then applies that rewrite to script text.
 */
#include "session/display_directives.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <limits>

namespace quiz {
namespace {

struct DirectiveCase {
  std::string line;
  DisplayDirective kind;
  std::string argument;
};

class ReadDirective : public ::testing::TestWithParam<DirectiveCase> {};

TEST_P(ReadDirective, KindAndArgument) {
  const DirectiveCase& c = GetParam();
  const DirectiveLine d = readDirective(c.line);
  EXPECT_EQ(d.kind, c.kind) << c.line;
  EXPECT_EQ(d.argument, c.argument) << c.line;
}

// The directive name matches in any case. The argument is trimmed, so "   200,Red " gives
// "200,Red", and it is empty when nothing follows the name.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadDirective,
    ::testing::Values(
        // The file name from the 13th character, the caption from the 12th, as written.
        DirectiveCase{"inlineimage pics\\Map One.png", DisplayDirective::InlineImage, "pics\\Map One.png"},
        DirectiveCase{"INLINEIMAGE x.gif", DisplayDirective::InlineImage, "x.gif"},
        DirectiveCase{"showbutton See the Chart", DisplayDirective::ShowButton, "See the Chart"},
        DirectiveCase{"ShowButton", DisplayDirective::ShowButton, ""},
        DirectiveCase{"showlist   200,Red ", DisplayDirective::ShowList, "200,Red"},
        DirectiveCase{"showoption A, B", DisplayDirective::ShowOption, "A, B"},
        // Only the start of the line counts: the rest is whatever follows the directive's name.
        DirectiveCase{"showoptions A", DisplayDirective::ShowOption, "s A"},
        DirectiveCase{"message showlist 1,a", DisplayDirective::None, ""},
        DirectiveCase{"answerbox off", DisplayDirective::None, ""}),
    quiz::testing::numberedBy([](const DirectiveCase& c) { return c.line; }));

TEST(ShowList, WidthAndItems) {
  // The width item is pixels; the escaped comma belongs to the item.
  const PickListFill fill = parseShowList("200,Red,Green,Blue&#044; dark");
  // Pixels become twips at 15 each: 200 gives 3000 and 100 gives 1500.
  EXPECT_EQ(fill.widthTwips, 3000);
  EXPECT_EQ(fill.items, (std::vector<std::string>{"Red", "Green", "Blue, dark"}));

  const PickListFill trailing = parseShowList("100,One,Two\r\n");
  EXPECT_EQ(trailing.widthTwips, 1500);
  EXPECT_EQ(trailing.items, (std::vector<std::string>{"One", "Two"}));

  EXPECT_EQ(parseShowList("").items.size(), 0u);
  // A width too large for int saturates to its maximum, and a width that is not a number gives 0.
  EXPECT_EQ(parseShowList("777777777777,Wide").widthTwips, std::numeric_limits<int>::max());
  EXPECT_EQ(parseShowList("wide,a").widthTwips, 0);
}

TEST(ShowOption, ItemsTrimmedEscapedAndAtMostNine) {
  EXPECT_EQ(parseShowOption(" Paris , Rome&#044; Italy \r\n"), (std::vector<std::string>{"Paris", "Rome, Italy"}));
  // Only the first nine items are kept, one for each button.
  EXPECT_EQ(parseShowOption("1,2,3,4,5,6,7,8,9,10,11").size(), 9u);
  EXPECT_TRUE(parseShowOption("").empty());
}

// Entry 0 is unused. For example, slot value 7 for item 0 puts that item on the seventh button,
// opt(6).
constexpr DisplaySlots kSlots{0, 7, 2, 9, 4, 1, 3, 5, 6, 8};  // item i goes to opt(slots[i+1] - 1)

using Captions = std::array<std::string, kOptionButtons>;

TEST(OptionPanel, InOrderWithoutShuffle) {
  const OptionPanelFill fill = fillOptionPanel({}, {"Red", "Green", "Blue"}, false, kSlots, "Green");
  EXPECT_EQ(fill.captions, (Captions{"Red", "Green", "Blue", "", "", "", "", "", ""}));
  EXPECT_EQ(fill.shown, 3);
  // Without shuffle nothing moves, so no reference needs rewriting.
  EXPECT_EQ(fill.oldReference, "");
}

TEST(OptionPanel, ShuffledFourItemsFillTheFirstFourWithoutGaps) {
  // Items land in opt(6), opt(1), opt(8), opt(3); closing up keeps that order.
  const OptionPanelFill fill = fillOptionPanel({}, {"Red", "Green", "Blue", "Black"}, true, kSlots, "Red");
  // Red, the named item, was choice A and now shows on the third button, so references to OptionA
  // must become OptionC.
  EXPECT_EQ(fill.captions, (Captions{"Green", "Black", "Red", "Blue", "", "", "", "", ""}));
  EXPECT_EQ(fill.shown, 4);
  EXPECT_EQ(fill.oldReference, "Click OptionA");
  EXPECT_EQ(fill.newReference, "Click OptionC");
}

TEST(OptionPanel, ShuffleOfNineIsThePermutation) {
  const std::vector<std::string> items{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const OptionPanelFill fill = fillOptionPanel({}, items, true, kSlots, "9");
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(fill.captions[static_cast<size_t>(kSlots[i + 1] - 1)], items[i]);
  EXPECT_EQ(fill.oldReference, "Click OptionI");
  EXPECT_EQ(fill.newReference, "Click OptionH");
}

TEST(OptionPanel, NoItemIsChoiceA) {
  // When no item equals the named one, both references are empty and the rewrite returns the text
  // unchanged.
  const OptionPanelFill fill = fillOptionPanel({}, {"x", "y"}, true, kSlots, "z");
  EXPECT_EQ(fill.oldReference, "");
  EXPECT_EQ(fill.newReference, "");
  EXPECT_EQ(rewriteOptionReference("Click OptionA", fill.oldReference, fill.newReference), "Click OptionA");
}

TEST(OptionPanel, ReferenceRewriteIsExactCase) {
  const std::string script = "onbuttonpress\r\nClick OptionA\r\nclick optiona\r\nClick OptionAB\r\nend onbuttonpress\r\n";
  // This is a plain case-sensitive substring replacement: the lower-case line is left alone, and
  // OptionAB becomes OptionCB.
  EXPECT_EQ(rewriteOptionReference(script, "Click OptionA", "Click OptionC"),
            "onbuttonpress\r\nClick OptionC\r\nclick optiona\r\nClick OptionCB\r\nend onbuttonpress\r\n");
}

}  // namespace
}  // namespace quiz
