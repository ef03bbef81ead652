#pragma once
// When a picture handed over now is seen, learnt from the presentation
// feedback of the pictures before: whether the compositor shows at vertical
// refreshes, and how long a picture takes to the screen (the median of the
// last few, so that one picture a timer-driven compositor showed a repaint
// later does not move the next). Used to hand each picture over so that it
// is seen when it is due.
#include <array>
#include <cstdint>

#include "core/exam/FrameTiming.h"

namespace kalvora {

class ShowPlan {
 public:
  // A followed picture handed over at handOverUs, as the compositor showed it.
  void Note(uint64_t handOverUs, const PresentedFrame& frame);
  bool Known() const { return count_ > 0; }
  // How long before it is seen a picture is handed over (µs).
  uint64_t LeadUs(const RefreshGrid& grid) const;
  // When a picture due at dueUs is seen: at the refresh nearest it where the
  // compositor shows at refreshes, else when due.
  uint64_t ShownUs(uint64_t dueUs, const RefreshGrid& grid) const;
  // The earliest a picture can be seen from fromUs on.
  uint64_t EarliestShownUs(uint64_t fromUs, const RefreshGrid& grid) const;
  // When the picture to be seen at shownUs is handed over (ms of the clock).
  uint32_t HandOverMs(uint64_t shownUs, const RefreshGrid& grid) const;

 private:
  bool atVsync_ = false;
  std::array<uint64_t, 9> samples_{};
  unsigned count_ = 0;
  uint64_t medianUs_ = 0;
};

}  // namespace kalvora
