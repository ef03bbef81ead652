#pragma once
// A compositor for the engine and the abacus presentation on a fake clock.
#include <map>

#include "core/exam/ExamFakes.h"
#include "core/exam/FrameTiming.h"

namespace kalvora::test {

// Every followed picture shown `latencyMs` after the flip that handed it over
// (more or less for the pictures of `slow`), by a compositor repainting on its own timer.
// With `joins`, as Weston does, a picture handed over while a repaint is
// pending is shown with it, and a second picture right after another takes
// `joins` ms to draw.
class FakeCompositor : public FrameTiming {
 public:
  FakeCompositor(FakeClock& clock, uint32_t latencyMs) : clock_(clock), latency_(latencyMs) {}
  std::map<uint64_t, int32_t> slow;  // tag → ms more
  std::map<uint64_t, uint32_t> shownAt;
  uint32_t joins = 0;
  uint64_t tags() const { return tag_; }

  void Dispatch() override {}
  std::optional<RefreshGrid> Grid() const override { return grid_; }
  void WatchNextFlip() override { armed_ = true; }
  uint64_t LastWatched() const override {
    if (armed_) {
      armed_ = false;
      ++tag_;
      if (joins > 0 && lastCommit_ == clock_.now) clock_.now += joins;
      lastCommit_ = clock_.now;
      const int32_t extra = slow.count(tag_) ? slow.at(tag_) : 0;
      pending_[tag_] = clock_.now + latency_ + static_cast<uint32_t>(extra);
      for (const auto& [tag, at] : pending_) {
        if (joins > 0 && tag != tag_ && static_cast<int32_t>(at - clock_.now) > 0)
          pending_[tag_] = at;
      }
    }
    return tag_;
  }
  std::optional<PresentedFrame> TakePresented(uint64_t tag) override {
    auto it = pending_.find(tag);
    if (it == pending_.end() || static_cast<int32_t>(clock_.now - it->second) < 0) return {};
    PresentedFrame f{true, uint64_t{it->second} * 1000, 16'666'667, 0, 0};
    grid_ = RefreshGrid{f.presentedUs, f.refreshNs};
    shownAt[tag] = it->second;
    pending_.erase(it);
    return f;
  }

 private:
  FakeClock& clock_;
  uint32_t latency_;
  mutable bool armed_ = false;
  mutable uint64_t tag_ = 0;
  mutable uint32_t lastCommit_ = 0;
  mutable std::map<uint64_t, uint32_t> pending_;
  std::optional<RefreshGrid> grid_;
};

}  // namespace kalvora::test
