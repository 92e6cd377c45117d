// The flashcard window's layout rules in twips.
#include <gtest/gtest.h>

#include "flash/flash_layout.h"

namespace quiz::flash {
namespace {

TEST(FlashLayout, AreasCardsFacesAndList) {
  const FlashLayout l = layoutFlashWindow(15000, 9000, kInitialSplit);
  // The split: the card area is 58 % of the width, the splitter beside it, the list after it up
  // to 180 from the right edge.
  EXPECT_EQ(l.cardArea, (TwipRect{0, 0, 8700, 8940}));
  EXPECT_EQ(l.splitter, (TwipRect{8700, 45, 60, 8940}));
  EXPECT_EQ(l.listArea, (TwipRect{8760, 0, 15000 - 8760 - 180, 8940}));
  EXPECT_EQ(l.toolbarWidth, 14700);
  // Cards: area width - 200, half the area's height - 180, the back 90 below the front.
  EXPECT_EQ(l.frontCard.width, 8500);
  EXPECT_EQ(l.frontCard.height, 4290);
  EXPECT_EQ(l.backCard.top, l.frontCard.top + l.frontCard.height + 90);
  EXPECT_EQ(l.frontShadow, (TwipRect{l.frontCard.left + 30, l.frontCard.top + 30, 8500, 4290}));
  EXPECT_EQ(l.backFace, (TwipRect{l.backCard.left + 150, l.backCard.top + 150, 8200, 3990}));
  EXPECT_EQ(l.list, (TwipRect{15, 15, l.listArea.width - 90, l.listArea.height - 75}));
  // Everything stays inside the card area.
  EXPECT_LE(l.backShadow.top + l.backShadow.height, l.cardArea.height);
}

TEST(FlashLayout, DraggingTheSplitterAndTinyWindows) {
  EXPECT_DOUBLE_EQ(draggedSplit(10000, 0.5, 1000), 0.6);
  EXPECT_DOUBLE_EQ(draggedSplit(10000, 0.5, -9000), 0.25);  // never narrower than a quarter
  EXPECT_DOUBLE_EQ(draggedSplit(10000, 0.5, 9000), 0.85);
  EXPECT_DOUBLE_EQ(draggedSplit(0, 0.5, 100), 0.5);
  const FlashLayout tiny = layoutFlashWindow(100, 50, 0.5);
  EXPECT_GE(tiny.frontFace.width, 0);
  EXPECT_GE(tiny.list.height, 0);
}

}  // namespace
}  // namespace quiz::flash
