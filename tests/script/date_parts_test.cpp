// The order of day, month and year taken from a short date format.
#include <gtest/gtest.h>

#include "script/script_host.h"

namespace quiz::script {
namespace {

TEST(DateOrderOf, ShortDateFormats) {
  const std::pair<const char*, DateOrder> cases[] = {
      {"M/d/yyyy", DateOrder::MonthDayYear}, {"MM/dd/yy", DateOrder::MonthDayYear},
      {"dd/MM/yyyy", DateOrder::DayMonthYear}, {"d.M.yy", DateOrder::DayMonthYear},
      {"dd-MM-yyyy", DateOrder::DayMonthYear}, {"yyyy-MM-dd", DateOrder::YearMonthDay},
      {"yy/M/d", DateOrder::YearMonthDay}, {"", DateOrder::MonthDayYear},
  };
  for (const auto& [format, order] : cases) EXPECT_EQ(dateOrderOf(format), order) << format;
}

}  // namespace
}  // namespace quiz::script
