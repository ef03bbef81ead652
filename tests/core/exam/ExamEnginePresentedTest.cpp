// The flash with presentation feedback: a compositor that shows each picture
// some time after its flip. The engine hands each picture over that much ahead
// of its due time, judges the flash on the shown times and asks each cue for
// the moment its number is to be seen.
#include <gtest/gtest.h>

#include "core/exam/ExamFakes.h"
#include "core/exam/FakeCompositor.h"

namespace kalvora {
namespace {

using test::DisplayEvent;
using test::ExamRig;
using test::FakeCompositor;

// Followed before the flash: the black page, and twice more in the start
// cue's pause.
constexpr uint64_t kBlackPages = 3;

uint32_t DueOf(const ExamEngine& e, unsigned slot) {
  const Pace& p = e.pace();
  return e.flash().base() + p.SlotStartOffset(slot - 1) + p.SlotLengthMs(slot - 1);
}

std::vector<int> Numbers(int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(101 + 37 * i);
  return v;
}

// A flash of 15 numbers in 2 s as the station's loop runs it: a pass every
// millisecond from the hand-over on, which takes in the black pages' feedback
// before number 1 is due. Gives the tag before the flash's 30 pictures.
uint64_t FlashPassingEveryMs(ExamRig& rig, FakeCompositor& compositor) {
  rig.Define(Numbers(15), 2000, 1, 3);
  rig.Engine().SetFrameTiming(&compositor);
  rig.Start();
  rig.Pass();
  rig.Pass();
  rig.RunFlash();
  return compositor.tags() - 30;
}

TEST(ExamPresented, EachNumberIsShownWhenDueAndTheFlashIsMeasuredOnTheScreen) {
  for (uint32_t latency : {0u, 20u, 30u}) {
    SCOPED_TRACE(latency);
    ExamRig rig;
    FakeCompositor compositor(rig.clock, latency);
    rig.Define(Numbers(15), 2000, 1, 3);
    rig.Engine().SetFrameTiming(&compositor);
    rig.StartToFlash();
    // The loop waits for the engine's hand-over time, passing every ms.
    rig.RunFlash();
    const ExamEngine& e = *rig.engine;
    ASSERT_EQ(e.flash().lateCount(), 0);
    // The last 30 pictures are the slots' (the black pages before come first).
    const uint64_t before = compositor.tags() - 30;
    for (unsigned slot = 2; slot <= 30; ++slot) {
      ASSERT_TRUE(compositor.shownAt.count(before + slot)) << "slot " << slot;
      const int32_t off = static_cast<int32_t>(compositor.shownAt[before + slot] - DueOf(e, slot));
      // Handed over by the median of the pictures seen so far: on time, never
      // more than two 60 Hz refreshes ahead.
      EXPECT_LE(std::abs(off), latency > 0 && latency <= 33 ? 1 : 0) << "slot " << slot;
    }
    ASSERT_TRUE(e.flash().MeasuredLength());
    EXPECT_EQ(*e.flash().MeasuredLength(),
              compositor.shownAt[before + 30] - compositor.shownAt[before + 1]);
    EXPECT_TRUE(FlashLengthWithinTolerance(*e.flash().MeasuredLength(), 2000));
    // The cues were asked for when the numbers were to be seen.
    ASSERT_EQ(rig.sound.numberCueTimes.size(), 15u);
    for (unsigned k = 2; k <= 15; ++k) {
      EXPECT_EQ(rig.sound.numberCueTimes[k - 1], DueOf(e, 2 * k - 1)) << "number " << k;
    }
  }
}

// The two black pages before the flash go into one repaint: the second one's
// way to the screen looks shorter than a lone picture's, and number 1 planned
// by it would come late.
TEST(ExamPresented, NumberOneIsHandedOverByHowLongALonePictureTakes) {
  ExamRig rig;
  FakeCompositor compositor(rig.clock, 20);
  compositor.joins = 3;
  const uint64_t before = FlashPassingEveryMs(rig, compositor);
  const ExamEngine& e = *rig.engine;
  ASSERT_TRUE(compositor.shownAt.count(before + 1));
  EXPECT_EQ(static_cast<int32_t>(compositor.shownAt[before + 1] - DueOf(e, 1)), 0);
  ASSERT_EQ(rig.sound.numberCueTimes.size(), 15u);
  EXPECT_EQ(rig.sound.numberCueTimes[0], compositor.shownAt[before + 1]);
}

// The black page before the flash joined a repaint already under way and was
// shown 4 ms sooner than a lone picture: its repeats in the pause outvote it,
// and number 1 comes when due, with its cue.
TEST(ExamPresented, ABlackPageShownSoonerDoesNotMoveNumberOne) {
  ExamRig rig;
  FakeCompositor compositor(rig.clock, 20);
  compositor.slow[1] = -4;
  const uint64_t before = FlashPassingEveryMs(rig, compositor);
  const ExamEngine& e = *rig.engine;
  ASSERT_TRUE(compositor.shownAt.count(before + 1));
  EXPECT_EQ(static_cast<int32_t>(compositor.shownAt[before + 1] - DueOf(e, 1)), 0);
  EXPECT_EQ(rig.sound.numberCueTimes.at(0), compositor.shownAt[before + 1]);
  // Black shown twice more: the pages end as without feedback.
  ExamRig plain;
  plain.Define(Numbers(15), 2000, 1, 3);
  plain.StartToFlash();
  plain.RunFlash();
  EXPECT_EQ(rig.display.parity(), plain.display.parity());
}

// Number 1 comes 6 ms late; its blank is planned by the two pictures seen
// so far and must not take over the slow one's way to the screen.
TEST(ExamPresented, OneSlowPictureOfTheFirstTwoDoesNotMoveTheNext) {
  ExamRig rig;
  FakeCompositor compositor(rig.clock, 20);
  compositor.slow[kBlackPages + 1] = 6;
  const uint64_t before = FlashPassingEveryMs(rig, compositor);
  const ExamEngine& e = *rig.engine;
  ASSERT_TRUE(compositor.shownAt.count(before + 2));
  EXPECT_EQ(static_cast<int32_t>(compositor.shownAt[before + 1] - DueOf(e, 1)), 6);
  EXPECT_EQ(static_cast<int32_t>(compositor.shownAt[before + 2] - DueOf(e, 2)), 0);
}

TEST(ExamPresented, ANumberSeenForLongerThanItsLimitIsALateChange) {
  ExamRig rig;
  FakeCompositor compositor(rig.clock, 20);
  // 2000 ms / 15: numbers 55 ms (limit 83). The blank after number 4 (slot 8)
  // is seen 40 ms late: number 4 stayed 95 ms.
  compositor.slow[kBlackPages + 8] = 40;
  rig.Define(Numbers(15), 2000, 1, 3);
  rig.Engine().SetFrameTiming(&compositor);
  rig.StartToFlash();
  ExamEngine& e = *rig.engine;
  for (int i = 0; i < 5000 && e.flash().lateCount() == 0; ++i) rig.Pass(1);
  EXPECT_EQ(e.flash().lateCount(), 1);
  EXPECT_EQ(rig.sound.Count("cancel"), 1) << "the cues of numbers that will not come";
  // The late error screen at once, and nothing more after it.
  const std::string& log = rig.display.log;
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.substr(log.size() - 3), "CT|");
  rig.display.Forget();
  for (int i = 0; i < 1000; ++i) rig.Pass(1);
  EXPECT_EQ(rig.display.log, "");
}

}  // namespace
}  // namespace kalvora
