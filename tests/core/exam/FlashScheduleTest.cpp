#include <gtest/gtest.h>

#include "core/exam/FlashSchedule.h"

namespace kalvora {
namespace {

using Event = FlashSchedule::Event;

TEST(FlashSchedule, ASlotMayChangeUpToOneAndAHalfLengthsAfterItBegan) {
  const Pace pace = ComputePace(10000, 15);  // number 410 ms (limit 615), blank 273 (limit 409)
  struct Case {
    uint32_t afterDue;  // how late the pass after number 1 comes
    Event event;
  };
  // The limit counts from the start of the slot: 410 + 205 = 615 ms is still accepted, 616 is
  // late. A late pass reports slot 2 but leaves the schedule in slot 1.
  for (Case c : {Case{0, Event::kBlank}, Case{205, Event::kBlank}, Case{206, Event::kLate}}) {
    SCOPED_TRACE(c.afterDue);
    FlashSchedule f;
    f.Reset();
    f.Begin(5000, pace);
    ASSERT_EQ(f.Pass(5000, pace, 15).event, Event::kShowNumber);
    const uint32_t due = 5000 + 410;
    EXPECT_EQ(f.Pass(due - 1, pace, 15).event, Event::kNotDue);
    FlashSchedule::Step step = f.Pass(due + c.afterDue, pace, 15);
    EXPECT_EQ(step.event, c.event);
    EXPECT_EQ(step.slot, 2u);
    EXPECT_EQ(step.due, due);
    EXPECT_EQ(f.lateCount(), c.event == Event::kLate ? 1 : 0);
    EXPECT_EQ(f.slot(), c.event == Event::kLate ? 1u : 2u);
  }
}

TEST(FlashSchedule, RunsAcrossTheWrapOfTheClock) {
  const Pace pace = ComputePace(2000, 15);
  FlashSchedule f;
  f.Reset();
  // The clock wraps to zero 256 ms into the run.
  uint32_t now = 0xFFFFFF00u;
  f.Begin(now, pace);
  unsigned shown = 0;
  for (int i = 0; i < 5000 && f.numberIndex() <= 15; ++i, ++now) {
    Event e = f.Pass(now, pace, 15).event;
    ASSERT_NE(e, Event::kLate) << "at pass " << i;
    shown += e == Event::kShowNumber;
  }
  EXPECT_EQ(shown, 15u);
  EXPECT_EQ(f.MeasuredLength(), 1999u);
  // A clock read before the slot began counts as no time elapsed.
  FlashSchedule g;
  g.Reset();
  g.Begin(100, pace);
  // In unsigned arithmetic 10 - 100 is a huge elapsed time, which must not be taken for a late
  // pass.
  EXPECT_EQ(g.Pass(10, pace, 15).event, Event::kNotDue);
}

// On shown times: a number shown one refresh late is no late change, one
// shown for more than its limit is; the flash is measured from the first
// number's light to the last blank's, not from the passes that flipped them.
TEST(FlashSchedule, JudgesOnShownTimesWhereTheCompositorTells) {
  const Pace pace = ComputePace(2000, 2);  // number 750 ms (limit 1125), blank 500 (limit 750)
  struct Case {
    uint32_t numberShownFor;  // how long number 1 was on screen
    uint32_t lastBlankAt;     // when the blank after number 2 was seen, after number 1
    int late;
    uint32_t measured;
  };
  for (Case c : {Case{767, 2017, 0, 2017}, Case{1125, 1983, 0, 1983}, Case{1126, 2000, 1, 2000}}) {
    SCOPED_TRACE(c.numberShownFor);
    FlashSchedule f;
    f.Reset();
    f.JudgeOnPresentedTimes();
    f.Begin(1000, pace);
    for (uint32_t now = 1000; f.numberIndex() <= 2; now += 5) f.Pass(now, pace, 2);
    // The passes alone stamp nothing.
    EXPECT_FALSE(f.MeasuredLength());
    f.NotePresented(1, 1020, pace, 2);
    f.NotePresented(2, 1020 + c.numberShownFor, pace, 2);
    f.NotePresented(4, 1020 + c.lastBlankAt, pace, 2);
    EXPECT_EQ(f.lateCount(), c.late);
    EXPECT_EQ(f.MeasuredLength(), c.measured);
  }
}

}  // namespace
}  // namespace kalvora
