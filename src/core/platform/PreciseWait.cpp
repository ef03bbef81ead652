/*
 * Until repeats Toward, and both the sleeping and the spinning measure what is left by reading the
 * clock again, so a sleep that ends early costs another step and not the accuracy.
 */
#include "core/platform/PreciseWait.h"

namespace kalvora {

uint32_t PreciseWait::Remaining(uint32_t due) {
  // The signed reading of the difference survives the wrap: due 5 at time 4294967290 leaves 11 ms,
  // and a due time just past comes out negative.
  const int32_t left = static_cast<int32_t>(due - clock_.NowMs());
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

bool PreciseWait::Toward(uint32_t due, uint32_t spinMs) {
  uint32_t left = Remaining(due);
  if (left == 0) return true;
  if (left > spinMs) {
    if (left - spinMs > sliceMs_) {
      clock_.WaitMs(sliceMs_);
    } else {
      // With 15 ms left, a spin of 2 and a slice of 10, one step sleeps 10 ms and the next sleeps
      // to 2 ms before due.
      clock_.WaitUntilMs(due - spinMs);
    }
    return Remaining(due) == 0;
  }
  while (left > 0) left = Remaining(due);
  return true;
}

void PreciseWait::Until(uint32_t due, uint32_t spinMs) {
  while (!Toward(due, spinMs)) {
  }
}

uint32_t SpinMsFor(const SchedulingGrant& grant) {
  const bool realtime =
      grant.kind == SchedulingGrant::kRealtime || grant.kind == SchedulingGrant::kRealtimeService;
  return realtime ? PreciseWait::kSpinMs : 0;
}

}  // namespace kalvora
