/*
 * Divides a question's total time into display and blank lengths, with whole-millisecond copies
 * and lateness limits. ComputePace fills a Pace, whose SlotStartOffset then adds up the unrounded
 * times, so fractions lost in one slot do not build up over the flash.
 */
#include "core/exam/Pace.h"

namespace kalvora {
namespace {

uint32_t Truncate(double v) {
  return static_cast<uint32_t>(v);
}
uint32_t Limit(uint32_t ms) {
  return Truncate(1.5 * ms);
}

}  // namespace

uint32_t Pace::SlotStartOffset(unsigned slot) const {
  // Slot 3, which shows number 2, starts after two blanks and one number.
  unsigned blanks = (slot + 1) / 2;  // ceil(s / 2)
  unsigned shown = slot / 2;         // floor(s / 2)
  return Truncate(blanks * blankTime + shown * displayTime);
}

Pace ComputePace(uint32_t totalMs, unsigned count) {
  const double t = totalMs;
  Pace p;
  if (count <= 1) {
    p.interval = t;
    p.displayTime = t;
    p.blankTime = kSingleNumberBlankMs;
  } else {
    const double n = count;
    p.interval = t / (2 * n - 1);
    const uint32_t intervalMs = Truncate(p.interval);
    if (intervalMs == kEvenPaceIntervalMs) {
      p.displayTime = p.blankTime = p.interval;
    } else if (intervalMs > kEvenPaceIntervalMs) {
      // With T = 5000 and n = 10 the interval is 263, so parts is 48: 312.5 ms shown and about
      // 208.3 ms blank.
      const double parts = 3 * n + 2 * (n - 1);
      p.displayTime = 3 * t / parts;
      p.blankTime = 2 * t / parts;
    } else {
      const double parts = 2 * n + 3 * (n - 1);
      p.displayTime = 2 * t / parts;
      p.blankTime = 3 * t / parts;
    }
  }
  p.intervalMs = Truncate(p.interval);
  p.displayMs = Truncate(p.displayTime);
  p.blankMs = Truncate(p.blankTime);
  p.displayLimit = Limit(p.displayMs);
  p.blankLimit = Limit(p.blankMs);
  return p;
}

bool FlashLengthWithinTolerance(uint32_t measuredMs, uint32_t totalMs) {
  const uint64_t m = measuredMs;
  const uint64_t t = totalMs;
  // Adding the tolerance on either side avoids a subtraction that would wrap for totals under 49.
  return m <= t + kFlashLengthToleranceMs && m + kFlashLengthToleranceMs >= t;
}

}  // namespace kalvora
