// The picture entries without windows: reading the requests, where a dragged object comes to
// rest, the hot spot's choose-and-undo, and the result texts the scripts compare.
#include <gtest/gtest.h>

#include "examrun/picture_entries.h"
#include "support/param_names.h"

using namespace quiz;
using namespace quiz::picture;

namespace {

struct RestCase {
  int released, g, extent, rests;
};

class RestingPlaces : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestingPlaces, SnapThenKeepInside) {
  const RestCase c = GetParam();
  EXPECT_EQ(keepInside(snapToGrid(c.released, c.g), c.g, c.extent), c.rests)
      << "released at " << c.released << ", step " << c.g << ", extent " << c.extent;
  // The same along both axes.
  EXPECT_EQ(restingPlace({c.released, c.released}, c.g, c.extent, c.extent), (TwipPoint{c.rests, c.rests}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestingPlaces,
    ::testing::Values(
        // Snapping with a 10-pixel grid (150 twips): a remainder up to half a step is taken off,
        // more than half a step rounds up to the next line.
        RestCase{1240, 150, 6000, 1200}, RestCase{1290, 150, 6000, 1350}, RestCase{1275, 150, 6000, 1200},
        RestCase{1276, 150, 6000, 1350}, RestCase{1350, 150, 6000, 1350}, RestCase{1349, 150, 6000, 1350},
        // An odd grid (3 pixels, 45 twips): half a step is 22.5.
        RestCase{112, 45, 6000, 90}, RestCase{113, 45, 6000, 135},
        // Nothing rests nearer than one step to the top or left edge, negative places included.
        RestCase{0, 150, 6000, 150}, RestCase{100, 150, 6000, 150}, RestCase{-40, 150, 6000, 150},
        RestCase{-100, 150, 6000, 150}, RestCase{-5000, 150, 6000, 150}, RestCase{149, 150, 6000, 150},
        // Past the picture's extent: the last grid line at or before extent - 60.
        RestCase{6100, 150, 6000, 5850}, RestCase{9000, 150, 6000, 5850}, RestCase{6100, 150, 6050, 5850},
        RestCase{6100, 150, 6060, 6000},
        // At the extent itself it stays where it snapped (only a place beyond it is moved).
        RestCase{6000, 150, 6000, 6000}, RestCase{5990, 150, 6000, 6000}),
    quiz::testing::numberedBy([](const RestCase& c) { return quiz::testing::numbersOf(c.released, c.g, c.extent); }));

TEST(DragRequestParse, ObjectTableKeepsTheTextsOfCompleteGroups) {
  const DragRequest r = parseDragRequest(" board.png ,10, a.png ,300,450, 1200 ,1350,b.png,0,0,150,150,c.png,1,2");
  EXPECT_EQ(r.background, "board.png");
  EXPECT_EQ(r.gridPixels, 10);
  ASSERT_EQ(r.objects.size(), 2u);  // the third group is short and does not count
  EXPECT_EQ(r.objects[0], (DragObject{"a.png", "300", "450", " 1200 ", "1350"}));
  EXPECT_EQ(r.objects[1], (DragObject{"b.png", "0", "0", "150", "150"}));
  EXPECT_EQ(r.droppedObjects, 0u);
}

TEST(DragRequestParse, MoreThanEightObjectsAreDroppedAndCounted) {
  std::string message = "bg.png,5";
  for (int k = 0; k < 10; ++k) message += ",o" + std::to_string(k) + ".png,0,0,75,75";
  const DragRequest r = parseDragRequest(message);
  ASSERT_EQ(r.objects.size(), kDragObjects);
  EXPECT_EQ(r.objects.back().file, "o7.png");
  EXPECT_EQ(r.droppedObjects, 2u);
}

TEST(DragRequestParse, GridBelowOnePixelCountsAsOne) {
  for (const char* grid : {"0", "-3", "", "abc"}) EXPECT_EQ(parseDragRequest(std::string("bg.png,") + grid).gridPixels, 1) << grid;
  EXPECT_EQ(parseDragRequest("bg.png, 12 ").gridPixels, 12);
  EXPECT_EQ(parseDragRequest("bg.png,1e30").gridPixels, 10000);
}

TEST(DragEntryResult, OnlyMisplacedObjectsAreNamed) {
  // Four objects on a 4500 x 3000 picture with a 10-pixel grid.
  DragEntry entry(parseDragRequest("bg.png,10,"
                                   "a.png,0,0,1200,1350,"
                                   "b.png,0,0,300,300,"
                                   "c.png,0,0,600,600,"
                                   "d.png,0,0,900,900"),
                  4500, 3000);
  EXPECT_FALSE(entry.moved());
  EXPECT_EQ(entry.result(), "[Incorrect Positions for Objects 0 1 2 3 ]");
  EXPECT_EQ(entry.release(0, {1240, 1290}), (TwipPoint{1200, 1350}));
  EXPECT_EQ(entry.release(1, {310, 260}), (TwipPoint{300, 300}));
  EXPECT_EQ(entry.release(2, {640, 600}), (TwipPoint{600, 600}));
  EXPECT_EQ(entry.release(3, {-20, 8000}), (TwipPoint{150, 2850}));
  EXPECT_TRUE(entry.moved());
  EXPECT_EQ(entry.result(), "[Incorrect Positions for Objects 3 ]");
  entry.release(3, {900, 900});
  EXPECT_EQ(entry.result(), "Correct Positions");
  entry.release(0, {1500, 1350});
  EXPECT_EQ(entry.result(), "[Incorrect Positions for Objects 0 ]");
  EXPECT_EQ(dragResult({0, 3}), "[Incorrect Positions for Objects 0 3 ]");
}

TEST(DragEntryResult, ResetPutsEveryObjectBackAtItsStart) {
  DragEntry entry(parseDragRequest("bg.png,10,a.png,310,460,300,450,b.png,1240,100,1200,150"), 4500, 3000);
  EXPECT_EQ(entry.place(0), (TwipPoint{310, 460}));  // start places are taken as given, off the grid
  entry.release(0, {300, 450});
  entry.release(1, {1240, 100});
  EXPECT_EQ(entry.result(), "Correct Positions");
  entry.reset();
  EXPECT_FALSE(entry.moved());
  EXPECT_EQ(entry.place(0), (TwipPoint{310, 460}));
  EXPECT_EQ(entry.place(1), (TwipPoint{1240, 100}));
  EXPECT_EQ(entry.result(), "[Incorrect Positions for Objects 0 1 ]");
}

TEST(DragEntryResult, ArrowStepsMoveOneGridStepAndRestLikeARelease) {
  DragEntry entry(parseDragRequest("bg.png,10,a.png,300,300,450,150"), 1500, 1200);
  EXPECT_EQ(entry.step(0, 1, 0), (TwipPoint{450, 300}));
  EXPECT_EQ(entry.step(0, 0, -1), (TwipPoint{450, 150}));
  EXPECT_EQ(entry.result(), "Correct Positions");
  EXPECT_EQ(entry.step(0, 0, -1), (TwipPoint{450, 150}));   // never nearer than a step to the top
  for (int i = 0; i < 20; ++i) entry.step(0, 1, 0);
  EXPECT_EQ(entry.place(0), (TwipPoint{1500, 150}));        // at the right extent, and no further
  EXPECT_EQ(entry.release(0, {1650, 150}), (TwipPoint{1350, 150}));  // a drop past it: the last line
}

TEST(HotSpot, RequestAndClicksOnAndOffTheTarget) {
  const HotSpotRequest r = parseHotSpotRequest("map.png, 300,450 ,600,300");
  EXPECT_EQ(r.picture, "map.png");
  EXPECT_EQ(r.target, (TwipRect{300, 450, 600, 300}));

  HotSpotEntry entry(r.target);
  EXPECT_FALSE(entry.chosen());
  EXPECT_STREQ(entry.hint(), "Click proper area on image");
  entry.release({400, 500});
  EXPECT_TRUE(entry.chosen());
  EXPECT_EQ(entry.result(), "On the Mark");
  EXPECT_EQ(entry.marker(), (TwipPoint{225, 350}));
  EXPECT_STREQ(entry.hint(), "To undo selection, click anywhere on image.");
  // The next click anywhere undoes the choice, and the one after that chooses again.
  entry.release({400, 500});
  EXPECT_FALSE(entry.chosen());
  EXPECT_STREQ(entry.hint(), "Click proper area on image.");
  entry.release({100, 100});
  EXPECT_TRUE(entry.chosen());
  EXPECT_EQ(entry.result(), "Off the Mark");
}

TEST(HotSpot, TargetEdges) {
  const HotSpotEntry entry(TwipRect{300, 450, 600, 300});
  EXPECT_TRUE(entry.onTarget({300, 450}));
  EXPECT_TRUE(entry.onTarget({899, 749}));
  EXPECT_FALSE(entry.onTarget({900, 500}));
  EXPECT_FALSE(entry.onTarget({400, 750}));
  EXPECT_FALSE(entry.onTarget({299, 500}));
}

TEST(DragWindow, NarrowPicturesGetTheMinimumWidth) {
  EXPECT_EQ(dragWindowWidth(3000), 5985);
  EXPECT_EQ(dragWindowWidth(5789), 5985);
  EXPECT_EQ(dragWindowWidth(5790), 5970);
  EXPECT_EQ(dragWindowWidth(7000), 7180);
}

}  // namespace
