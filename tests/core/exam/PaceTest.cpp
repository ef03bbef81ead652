#include <gtest/gtest.h>

#include "core/exam/Pace.h"

namespace kalvora {
namespace {

TEST(Pace, ThreeBranchesAndTheSingleNumber) {
  struct Case {
    uint32_t total;
    unsigned count;
    uint32_t intervalMs;
    double display, blank;
    uint32_t displayMs, blankMs, displayLimit, blankLimit;
  };
  const Case cases[] = {
      // slow: numbers 1.5 times as long as the blanks
      {10000, 15, 344, 30000.0 / 73, 20000.0 / 73, 410, 273, 615, 409},
      // fast: blanks 1.5 times as long as the numbers
      {2000, 15, 68, 4000.0 / 72, 6000.0 / 72, 55, 83, 82, 124},
      {1500, 30, 25, 3000.0 / 147, 4500.0 / 147, 20, 30, 30, 45},
      // interval of exactly 206 ms: numbers and blanks alike
      {1856, 5, 206, 1856.0 / 9, 1856.0 / 9, 206, 206, 309, 309},
      // one number: shown for the whole time, then 100 ms blank
      {3000, 1, 3000, 3000, 100, 3000, 100, 4500, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " ms / " << c.count);
    Pace p = ComputePace(c.total, c.count);
    EXPECT_EQ(p.intervalMs, c.intervalMs);
    EXPECT_DOUBLE_EQ(p.displayTime, c.display);
    EXPECT_DOUBLE_EQ(p.blankTime, c.blank);
    EXPECT_EQ(p.displayMs, c.displayMs);
    EXPECT_EQ(p.blankMs, c.blankMs);
    EXPECT_EQ(p.displayLimit, c.displayLimit);
    EXPECT_EQ(p.blankLimit, c.blankLimit);
    if (c.count > 1) {
      EXPECT_NEAR(c.count * p.displayTime + (c.count - 1) * p.blankTime, c.total, 1e-9);
    }
  }
  EXPECT_NEAR(ComputePace(10000, 15).displayTime, 410.96, 0.005);
  EXPECT_NEAR(ComputePace(10000, 15).blankTime, 273.97, 0.005);
  // Just either side of 206 the branches differ.
  EXPECT_GT(ComputePace(1880, 5).displayTime, ComputePace(1880, 5).blankTime);  // 208.9
  EXPECT_LT(ComputePace(1850, 5).displayTime, ComputePace(1850, 5).blankTime);  // 205.6
}

TEST(Pace, SlotStartsComeFromTheRealTimesNotFromSummedMilliseconds) {
  Pace p = ComputePace(10000, 15);
  EXPECT_EQ(p.SlotStartOffset(0), 0u);
  EXPECT_EQ(p.SlotStartOffset(1), 273u);  // 273.97
  EXPECT_EQ(p.SlotStartOffset(2), 684u);  // 273.97 + 410.96
  EXPECT_EQ(p.SlotStartOffset(3), 958u);  // 547.95 + 410.96
  EXPECT_EQ(p.SlotStartOffset(29), 9863u);
  EXPECT_EQ(p.SlotStartOffset(30), 10273u);
  // Summing the truncated lengths would drift by almost a millisecond a slot.
  EXPECT_GT(p.SlotStartOffset(30), 15 * p.blankMs + 15 * p.displayMs + 10);
  EXPECT_EQ(p.SlotLengthMs(0), 273u);
  EXPECT_EQ(p.SlotLengthMs(1), 410u);
  EXPECT_EQ(p.SlotLimitMs(2), 409u);
  EXPECT_EQ(p.SlotLimitMs(3), 615u);
}

TEST(Pace, FlashLengthToleranceIsFortyNineMilliseconds) {
  EXPECT_TRUE(FlashLengthWithinTolerance(10000, 10000));
  EXPECT_TRUE(FlashLengthWithinTolerance(10049, 10000));
  EXPECT_FALSE(FlashLengthWithinTolerance(10050, 10000));
  EXPECT_TRUE(FlashLengthWithinTolerance(9951, 10000));
  EXPECT_FALSE(FlashLengthWithinTolerance(9950, 10000));
  EXPECT_TRUE(FlashLengthWithinTolerance(0, 49));
  EXPECT_FALSE(FlashLengthWithinTolerance(0xFFFFFFFFu, 10000)) << "no wrap-around in the sum";
}

}  // namespace
}  // namespace kalvora
