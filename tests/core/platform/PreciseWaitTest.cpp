// The wait between the flash's due times: it sleeps most of the way, spins the
// rest, and is never still asleep when a due time comes.
#include <gtest/gtest.h>

#include <vector>

#include "core/platform/PreciseWait.h"

namespace kalvora {
namespace {

// Time in microseconds that moves a little at every reading; a sleep lasts its
// length plus a wake-up delay.
class MicroClock : public Clock {
 public:
  MicroClock(uint64_t startUs, uint32_t readUs, uint32_t wakeDelayUs)
      : now_(startUs), readUs_(readUs), wakeDelayUs_(wakeDelayUs) {}
  uint32_t NowMs() override {
    now_ += readUs_;
    return static_cast<uint32_t>(now_ / 1000);
  }
  void WaitMs(uint32_t ms) override {
    sleeps.push_back(ms);
    now_ += ms * 1000ull + wakeDelayUs_;
    sleepEnds.push_back(now_);
  }
  uint64_t nowUs() const { return now_; }

  std::vector<uint32_t> sleeps;
  std::vector<uint64_t> sleepEnds;

 private:
  uint64_t now_;
  uint32_t readUs_;
  uint32_t wakeDelayUs_;
};

TEST(PreciseWait, NeverSleepsPastTheDueTimeAndEndsOnIt) {
  struct Case {
    uint64_t startUs;  // where the clock stands; the due time is `ahead` ms from its reading
    uint32_t ahead;
    uint32_t readUs;
    uint32_t wakeDelayUs;  // below spin − 1 ms, as on a loaded PC with the flash's priority
  };
  const Case cases[] = {
      {100000000, 0, 50, 0},     {100000999, 1, 50, 0},
      {100000000, 2, 50, 900},   {100000500, 3, 50, 900},
      {100000999, 25, 20, 900},  {100000000, 67, 100, 500},
      {100000999, 1000, 7, 999}, {0xFFFFFFFFull * 1000 - 30000, 60, 50, 900},  // wraps
  };
  for (const Case& c : cases) {
    MicroClock clock(c.startUs, c.readUs, c.wakeDelayUs);
    const uint32_t due = static_cast<uint32_t>(c.startUs / 1000) + c.ahead;
    const uint64_t dueUs = (c.startUs / 1000 + c.ahead) * 1000;
    PreciseWait wait(clock);
    wait.Until(due);
    for (uint64_t end : clock.sleepEnds) EXPECT_LT(end, dueUs) << c.ahead << " ms: overslept";
    for (uint32_t ms : clock.sleeps) EXPECT_LE(ms, PreciseWait::kSliceMs);
    // Returned on the due millisecond, not after it.
    EXPECT_GE(clock.nowUs(), dueUs) << c.ahead;
    EXPECT_LT(clock.nowUs(), dueUs + 1000) << c.ahead;
    // Slept all but the spin.
    uint32_t slept = 0;
    for (uint32_t ms : clock.sleeps) slept += ms;
    if (c.ahead > PreciseWait::kSpinMs) {
      EXPECT_GE(slept + PreciseWait::kSpinMs + 1 + clock.sleeps.size(), c.ahead) << c.ahead;
    } else {
      EXPECT_EQ(slept, 0u) << c.ahead;
    }
  }
}

TEST(PreciseWait, OneStepSleepsASliceAtMostAndSaysWhenDueHasCome) {
  MicroClock clock(5000000, 10, 0);
  PreciseWait wait(clock, 2, 10);
  EXPECT_FALSE(wait.Toward(5030));
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{10});
  EXPECT_TRUE(wait.Toward(4000)) << "a time already past";
  EXPECT_EQ(clock.sleeps.size(), 1u);
}

}  // namespace
}  // namespace kalvora
