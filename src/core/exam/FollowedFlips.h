#pragma once
// The abacus presentation's flips, followed to the screen where the display
// tells when its pictures were shown: a picture a voice goes with is handed
// over, with the compositor idle, as long before its voice as pictures take
// to be seen. Without feedback each flip is just a flip, seen when made.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/app/PagedDisplay.h"
#include "core/exam/FrameTiming.h"
#include "core/exam/ShowPlan.h"
#include "core/exam/TimingObserver.h"
#include "core/platform/Clock.h"

namespace kalvora {

class FollowedFlips {
 public:
  // The longest it waits for the compositor to tell about a picture.
  static constexpr uint32_t kShownWaitMs = 100;

  FollowedFlips(PagedDisplay& display, Clock& clock) : display_(display), clock_(clock) {}
  // Not owned; null: no feedback.
  void SetFrameTiming(FrameTiming* timing) { timing_ = timing; }
  // Not owned; told when each picture a voice goes with was seen.
  void SetObserver(TimingObserver* observer) { observer_ = observer; }

  // True while feedback is there but no picture's way to the screen is known.
  bool MustLearn() const { return timing_ && !plan_.Known(); }
  // voiceAt: when the picture is to be seen with its voice. counted: its way
  // to the screen is learnt from (a picture handed over on an idle screen).
  void Flip(std::optional<uint32_t> voiceAt = std::nullopt, bool counted = false);
  // Takes in the feedback that has come; never waits.
  void Take();
  // Until the picture flipped last has been seen and a refresh has passed: a
  // picture handed over while the compositor still works on the one before
  // goes with that one's repaint and is seen sooner or later than on its own.
  void WaitForQuietScreen();

  struct Plan {
    uint32_t seenAt = 0;    // when the picture is seen (its voice heard)
    uint32_t handOver = 0;  // when it is flipped
  };
  // A picture to be seen no sooner than `earliest`.
  Plan PlanPicture(uint32_t earliest);
  // How long before it is seen a picture is flipped (ms).
  uint32_t LeadMs() const;

 private:
  std::optional<RefreshGrid> Grid() const;

  struct Watched {
    uint64_t tag = 0;
    uint64_t handOverUs = 0;
    std::optional<uint32_t> voiceAt;
    bool counted = false;
  };
  void Follow(const Watched& picture);

  PagedDisplay& display_;
  Clock& clock_;
  FrameTiming* timing_ = nullptr;
  TimingObserver* observer_ = nullptr;
  ShowPlan plan_;
  std::vector<Watched> watched_;
  uint64_t lastTag_ = 0;    // the last flip's picture until it was seen
  uint64_t newestTag_ = 0;  // the newest picture waited for
  uint64_t lastShownUs_ = 0;
};

}  // namespace kalvora
