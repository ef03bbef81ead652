#include <gtest/gtest.h>

#include "core/exam/FrameTiming.h"
#include "core/exam/ShowPlan.h"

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

PresentedFrame ShownAt(uint64_t us, uint32_t flags = 0) {
  return {true, us, 16'666'667, 0, flags};
}

// A timer-driven compositor: pictures go the median way to the screen ahead
// of their time (never more than two refreshes), rounded to the millisecond.
TEST(ShowPlan, ByATimerPicturesGoTheirWayAheadOfTheirTime) {
  const RefreshGrid grid{1'000'000, 16'666'667};
  ShowPlan plan;
  EXPECT_FALSE(plan.Known());
  plan.Note(2'000'000, ShownAt(1'999'000));  // shown before it was handed over: not a way
  plan.Note(2'000'000, {});                  // discarded
  EXPECT_FALSE(plan.Known());
  plan.Note(2'000'000, ShownAt(2'020'200));
  plan.Note(3'000'000, ShownAt(3'031'000));  // one slow picture of the first two
  EXPECT_EQ(plan.LeadUs(grid), 20'200u);
  plan.Note(4'000'000, ShownAt(4'020'000));
  EXPECT_EQ(plan.LeadUs(grid), 20'200u) << "the median of three";
  EXPECT_EQ(plan.ShownUs(5'000'000, grid), 5'000'000u);
  EXPECT_EQ(plan.EarliestShownUs(5'000'300, grid), 5'000'300u);
  EXPECT_EQ(plan.HandOverMs(5'000'000, grid), 4980u);  // 4 979.8 rounded
  for (int i = 0; i < 9; ++i) plan.Note(6'000'000, ShownAt(6'050'000));
  EXPECT_EQ(plan.LeadUs(grid), 33'333u) << "two refreshes at most";
}

// At vertical refreshes: seen at the refresh nearest its time (or the first
// one from a moment on), handed over three quarters of a refresh before it.
TEST(ShowPlan, AtRefreshesPicturesArePlannedOntoTheGrid) {
  const RefreshGrid grid{1'000'000, 16'666'667};
  ShowPlan plan;
  plan.Note(990'000, ShownAt(1'000'000, kPresentedAtVsync));
  EXPECT_EQ(plan.LeadUs(grid), 12'500u);
  EXPECT_EQ(plan.ShownUs(1'010'000, grid), 1'016'666u);
  EXPECT_EQ(plan.ShownUs(1'007'000, grid), 1'000'000u);
  EXPECT_EQ(plan.EarliestShownUs(1'007'000, grid), 1'016'666u);
  EXPECT_EQ(plan.EarliestShownUs(1'016'666, grid), 1'016'666u);
  EXPECT_EQ(plan.HandOverMs(1'016'666, grid), 1004u);  // 1 004.166 truncated
  // A timer-driven picture after them turns the plan back.
  plan.Note(2'000'000, ShownAt(2'020'000));
  EXPECT_EQ(plan.ShownUs(1'010'000, grid), 1'010'000u);
}

}  // namespace
}  // namespace kalvora
