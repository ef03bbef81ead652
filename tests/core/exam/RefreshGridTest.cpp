#include <gtest/gtest.h>

#include "core/exam/FrameTiming.h"

namespace kalvora {
namespace {

TEST(RefreshGrid, PlansOntoTheNearestRefreshAndCountsRefreshesOff) {
  const RefreshGrid grid{1'000'000, 16'666'667};  // 60 Hz from t = 1 s
  struct Case {
    uint64_t us;
    uint64_t nearest;
  };
  for (Case c : {Case{1'000'000, 1'000'000}, Case{1'008'000, 1'000'000}, Case{1'008'500, 1'016'666},
                 Case{1'100'000, 1'100'000}, Case{991'000, 983'334}, Case{992'000, 1'000'000}}) {
    SCOPED_TRACE(c.us);
    EXPECT_EQ(grid.Nearest(c.us), c.nearest);
  }
  // A hundred refreshes on, still on the grid: nothing drifts over a flash.
  EXPECT_EQ(grid.Nearest(1'000'000 + 1'666'700), 2'666'666u);
  EXPECT_EQ(grid.RefreshesOff(1'000'000, 1'003'000), 0);
  EXPECT_EQ(grid.RefreshesOff(1'000'000, 1'016'600), 1);
  EXPECT_EQ(grid.RefreshesOff(1'000'000, 983'400), -1);
}

}  // namespace
}  // namespace kalvora
