/*
 * Drives the title sequence with an invented clock and checks when it asks for the sound, the
 * refresh and the close. Tick is given the time in milliseconds and returns one action at most, so
 * the three actions need three ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/screens/TitleSequence.h"

namespace kalvora {
namespace {

using Action = TitleSequence::Action;

// Ticks every 10 ms from the opening time and records when each action came.
struct Timeline {
  // Times count from the opening. Zero means the action never came, since the first tick is at 10.
  uint32_t voiceAt = 0, refreshAt = 0, closeAt = 0;
};

Timeline TickUntilClosed(uint32_t openedAt, uint32_t displayMs) {
  TitleSequence seq(openedAt, displayMs);
  Timeline run;
  // Compares with != because t may wrap past zero, where < would end the loop at once.
  for (uint32_t t = openedAt + 10; t != openedAt + 100000; t += 10) {
    switch (seq.Tick(t)) {
      case Action::kPlaySound:
        run.voiceAt = t - openedAt;
        break;
      case Action::kRefresh:
        run.refreshAt = t - openedAt;
        break;
      case Action::kClose:
        run.closeAt = t - openedAt;
        return run;
      case Action::kNone:
        break;
    }
  }
  return run;
}

TEST(TitleSequence, VoiceAfterHalfASecondThenCloseAfterDisplayTime) {
  Timeline run = TickUntilClosed(1000, 2000);
  // The first tick beyond 500 ms is the one at 510, and the refresh follows one tick later.
  EXPECT_EQ(run.voiceAt, 510u);
  EXPECT_EQ(run.refreshAt, 520u);
  EXPECT_EQ(run.closeAt, 2010u);
}

TEST(TitleSequence, ShortDisplayTimeStillShowsAboutHalfASecond) {
  Timeline run = TickUntilClosed(0, 100);
  EXPECT_EQ(run.voiceAt, 510u);
  // The 100 ms are long over, but the close still waits its turn behind sound and refresh.
  EXPECT_EQ(run.closeAt, 530u);
}

TEST(TitleSequence, WrappingClock) {
  // This clock wraps to zero after 256 ms, before the voice is due. The times must come out as
  // with any other start.
  Timeline run = TickUntilClosed(0xFFFFFF00u, 2000);
  EXPECT_EQ(run.voiceAt, 510u);
  EXPECT_EQ(run.closeAt, 2010u);
}

TEST(TitleSequence, EveryStateRunsOnce) {
  TitleSequence seq(0, 0);
  std::vector<Action> actions;
  // Ticking goes on long after the close to show that no action comes twice.
  for (uint32_t t = 10; t < 2000; t += 10) {
    Action a = seq.Tick(t);
    if (a != Action::kNone) actions.push_back(a);
  }
  EXPECT_EQ(actions, (std::vector<Action>{Action::kPlaySound, Action::kRefresh, Action::kClose}));
  EXPECT_EQ(seq.state(), 3);
}

}  // namespace
}  // namespace kalvora
