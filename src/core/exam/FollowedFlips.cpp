#include "core/exam/FollowedFlips.h"

namespace kalvora {
namespace {

// Followed pictures whose feedback never came are let go past this many.
constexpr size_t kMaxWatched = 32;

// The millisecond of the clock at or after a time of its microsecond clock.
uint32_t MsAtOrAfter(uint64_t us) {
  return static_cast<uint32_t>((us + 999) / 1000);
}

}  // namespace

std::optional<RefreshGrid> FollowedFlips::Grid() const {
  if (!timing_ || !plan_.Known()) return std::nullopt;
  return timing_->Grid();
}

// What the compositor sent is taken in first: the display draws into a
// buffer it has given back.
void FollowedFlips::Flip(std::optional<uint32_t> voiceAt, bool counted) {
  Take();
  if (timing_) timing_->WatchNextFlip();
  const uint64_t handOver = clock_.NowUs();
  display_.Flip();
  if (!timing_) return;
  lastTag_ = timing_->LastWatched();
  lastShownUs_ = 0;
  if (lastTag_ == 0) return;
  newestTag_ = lastTag_;
  Follow({lastTag_, handOver, voiceAt, counted});
}

void FollowedFlips::Follow(const Watched& picture) {
  if (watched_.size() >= kMaxWatched) watched_.erase(watched_.begin());
  watched_.push_back(picture);
}

void FollowedFlips::Take() {
  if (!timing_) return;
  timing_->Dispatch();
  for (auto it = watched_.begin(); it != watched_.end();) {
    const std::optional<PresentedFrame> frame = timing_->TakePresented(it->tag);
    if (!frame) {
      ++it;
      continue;
    }
    if (it->counted) plan_.Note(it->handOverUs, *frame);
    if (observer_ && it->voiceAt) observer_->OnAbacusPresented(*it->voiceAt, *frame);
    if (it->tag == lastTag_) {
      lastTag_ = 0;
      lastShownUs_ = frame->shown ? frame->presentedUs : 0;
    }
    it = watched_.erase(it);
  }
}

void FollowedFlips::WaitForQuietScreen() {
  if (!timing_) return;
  // A picture flipped since ours by someone else (the page before the
  // presentation) is waited for as well.
  const uint64_t newest = timing_->LastWatched();
  if (newest > newestTag_) {
    newestTag_ = lastTag_ = newest;
    Follow({newest, 0, std::nullopt, false});
  }
  Take();
  const uint32_t until = clock_.NowMs() + kShownWaitMs;
  while (lastTag_ != 0 && static_cast<int32_t>(until - clock_.NowMs()) > 0) {
    clock_.WaitMs(1);
    Take();
  }
  lastTag_ = 0;
  const std::optional<RefreshGrid> grid = timing_->Grid();
  if (lastShownUs_ != 0 && grid)
    clock_.WaitUntilMs(MsAtOrAfter(lastShownUs_ + grid->periodNs / 1000));
  lastShownUs_ = 0;
}

FollowedFlips::Plan FollowedFlips::PlanPicture(uint32_t earliest) {
  const std::optional<RefreshGrid> grid = Grid();
  if (!grid) return {earliest, earliest};
  const uint64_t shown = plan_.EarliestShownUs(UsOfMs(clock_, earliest), *grid);
  return {static_cast<uint32_t>((shown + 500) / 1000), plan_.HandOverMs(shown, *grid)};
}

uint32_t FollowedFlips::LeadMs() const {
  const std::optional<RefreshGrid> grid = Grid();
  return grid ? MsAtOrAfter(plan_.LeadUs(*grid)) : 0;
}

}  // namespace kalvora
