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
    ++reads_;
    now_ += readUs_;
    return static_cast<uint32_t>(now_ / 1000);
  }
  void WaitMs(uint32_t ms) override {
    sleeps.push_back(ms);
    now_ += ms * 1000ull + wakeDelayUs_;
    sleepEnds.push_back(now_);
  }
  // To the start of the millisecond the clock will read as `due`.
  void WaitUntilMs(uint32_t due) override {
    const int32_t left = static_cast<int32_t>(due - static_cast<uint32_t>(now_ / 1000));
    const uint64_t target = (now_ / 1000 + left) * 1000;
    sleeps.push_back(static_cast<uint32_t>((target - now_ + 999) / 1000));
    sleepTargets.push_back(target);
    if (target > now_) now_ = target;
    now_ += wakeDelayUs_;
    sleepEnds.push_back(now_);
  }
  uint64_t nowUs() const { return now_; }
  uint64_t reads() const { return reads_; }

  std::vector<uint32_t> sleeps;
  std::vector<uint64_t> sleepEnds;
  std::vector<uint64_t> sleepTargets;

 private:
  uint64_t now_;
  uint32_t readUs_;
  uint32_t wakeDelayUs_;
  uint64_t reads_ = 0;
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
  PreciseWait wait(clock, 10);
  EXPECT_FALSE(wait.Toward(5030, 2));
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{10});
  EXPECT_TRUE(wait.Toward(4000, 2)) << "a time already past";
  EXPECT_EQ(clock.sleeps.size(), 1u);
}

// Real time spins the last 2 ms from their very start; the fair scheduler's
// thread sleeps to the due time itself and does not spin.
TEST(PreciseWait, SpinsOnlyUnderRealTime) {
  struct Case {
    SchedulingGrant::Kind kind;
    uint32_t lastSleepBeforeDue;  // ms
  };
  const Case cases[] = {{SchedulingGrant::kRealtimeService, 2},
                        {SchedulingGrant::kRealtime, 2},
                        {SchedulingGrant::kNice, 0},
                        {SchedulingGrant::kNormal, 0}};
  for (const Case& c : cases) {
    for (uint64_t startUs : {100000000ull, 100000999ull, 0xFFFFFFFFull * 1000 - 30000}) {
      MicroClock clock(startUs, 5, 0);
      const uint32_t due = static_cast<uint32_t>(startUs / 1000) + 25;
      const uint64_t dueUs = (startUs / 1000 + 25) * 1000;
      SchedulingGrant grant;
      grant.kind = c.kind;
      PreciseWait wait(clock);
      wait.Until(due, SpinMsFor(grant));
      ASSERT_FALSE(clock.sleepTargets.empty());
      for (uint64_t target : clock.sleepTargets) EXPECT_LE(target, dueUs) << "asked past due";
      EXPECT_EQ(clock.sleepTargets.back(), dueUs - c.lastSleepBeforeDue * 1000) << c.kind;
      EXPECT_GE(clock.nowUs(), dueUs);
      EXPECT_LT(clock.nowUs(), dueUs + 1000);
      // A 2 ms spin reads the clock about 400 times at 5 µs a reading.
      if (c.lastSleepBeforeDue == 0) {
        EXPECT_LT(clock.reads(), 20u) << "spun";
      }
    }
  }
}

TEST(MonotonicClock, WaitsUntilTheDueMillisecondAndNotForAPastOne) {
  MonotonicClock clock;
  const uint32_t due = clock.NowMs() + 3;
  clock.WaitUntilMs(due);
  EXPECT_GE(static_cast<int32_t>(clock.NowMs() - due), 0);
  const uint32_t past = clock.NowMs() - 1000;
  clock.WaitUntilMs(past);  // returns at once; a wrong sign would sleep for weeks
  EXPECT_LT(static_cast<int32_t>(clock.NowMs() - due), 1000);
}

}  // namespace
}  // namespace kalvora
