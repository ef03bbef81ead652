#include "core/exam/ShowPlan.h"

#include <algorithm>

namespace kalvora {

// Of an even number of samples the lower middle one, so that of the first
// two a slow one does not count.
void ShowPlan::Note(uint64_t handOverUs, const PresentedFrame& frame) {
  if (!frame.shown || frame.presentedUs <= handOverUs) return;
  atVsync_ = (frame.flags & kPresentedAtVsync) != 0;
  samples_[count_++ % samples_.size()] = frame.presentedUs - handOverUs;
  const size_t n = std::min<size_t>(count_, samples_.size());
  std::array<uint64_t, 9> sorted = samples_;
  const size_t middle = (n - 1) / 2;
  std::nth_element(sorted.begin(), sorted.begin() + middle, sorted.begin() + n);
  medianUs_ = sorted[middle];
}

// At vertical refreshes: a quarter of a refresh after the refresh before, late
// enough that the old picture has been taken, early enough for the next
// repaint. A compositor that repaints by its own timer has no fixed grid: the
// picture goes as long before its time as pictures took to be shown, never
// more than two refreshes (past that a slow picture was seen).
uint64_t ShowPlan::LeadUs(const RefreshGrid& grid) const {
  if (atVsync_) return uint64_t{grid.periodNs} * 3 / 4000;
  return std::min<uint64_t>(medianUs_, uint64_t{grid.periodNs} * 2 / 1000);
}

uint64_t ShowPlan::ShownUs(uint64_t dueUs, const RefreshGrid& grid) const {
  return atVsync_ ? grid.Nearest(dueUs) : dueUs;
}

uint64_t ShowPlan::EarliestShownUs(uint64_t fromUs, const RefreshGrid& grid) const {
  if (!atVsync_) return fromUs;
  const uint64_t nearest = grid.Nearest(fromUs);
  return nearest >= fromUs ? nearest : grid.Nearest(fromUs + grid.periodNs / 1000);
}

// Hand-overs by a timer are rounded to the nearest millisecond; before a
// refresh, never past the lead.
uint32_t ShowPlan::HandOverMs(uint64_t shownUs, const RefreshGrid& grid) const {
  const uint64_t us = shownUs - LeadUs(grid);
  return static_cast<uint32_t>(atVsync_ ? us / 1000 : (us + 500) / 1000);
}

}  // namespace kalvora
