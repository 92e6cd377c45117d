#include "examrun/size_grip.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

namespace quiz {
namespace {

// The grip as the layout places it in a 13500 x 9750 twip window.
constexpr GripGeometry kGrip{13500 - 210, 9750 - 195, 195, 195};

struct GripCase {
  int x, y;
  std::optional<int> width, height;
};

class GripLimits : public ::testing::TestWithParam<GripCase> {};

TEST_P(GripLimits, EachSideOnlyStrictlyInsideItsLimits) {
  const GripCase& c = GetParam();
  const GripResize r = gripResize(c.x, c.y, kGrip);
  EXPECT_EQ(r.width, c.width) << c.x;
  EXPECT_EQ(r.height, c.height) << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GripLimits,
    ::testing::Values(GripCase{0, 0, 13500, 9765},          // at rest: the grip's rule adds the 15-twip border below
                      GripCase{150, -300, 13650, 9465},     // the window's edge follows the pointer
                      GripCase{-9750, 0, std::nullopt, 9765},   // width 3750: not strictly above the limit
                      GripCase{-9735, 0, 3765, 9765},
                      GripCase{1875, 0, std::nullopt, 9765},    // width 15375: not strictly below
                      GripCase{1860, 0, 15360, 9765},
                      GripCase{0, -6015, 13500, std::nullopt},  // height 3750
                      GripCase{0, -6000, 13500, 3765},
                      GripCase{0, 1770, 13500, std::nullopt},   // height 11535
                      GripCase{0, 1755, 13500, 11520},
                      GripCase{-20000, 20000, std::nullopt, std::nullopt}),
    quiz::testing::numberedBy([](const GripCase& c) { return quiz::testing::numbersOf(c.x, c.y); }));

}  // namespace
}  // namespace quiz
