#pragma once
// Waiting for a due time on the exam clock without holding a core for the
// whole wait: sleep to shortly before it, then spin the last part, so that the
// wait ends on time without ever sleeping past the due time.
#include <cstdint>

#include "core/platform/Clock.h"
#include "core/platform/LoopScheduling.h"

namespace kalvora {

class PreciseWait {
 public:
  // The last spinMs before a due time may be spun: a sleep may end late by
  // the wake-up delay, a spin does not. No sleep is longer than sliceMs, so
  // that the caller can look at its events in between.
  static constexpr uint32_t kSpinMs = 2;
  static constexpr uint32_t kSliceMs = 10;

  explicit PreciseWait(Clock& clock, uint32_t sliceMs = kSliceMs)
      : clock_(clock), sliceMs_(sliceMs == 0 ? 1 : sliceMs) {}

  // One step toward `due`: a sleep of at most one slice while more than the
  // spin time is left, else a spin until due. True once due has come.
  bool Toward(uint32_t due, uint32_t spinMs = kSpinMs);
  // The whole wait.
  void Until(uint32_t due, uint32_t spinMs = kSpinMs);

 private:
  // Milliseconds until due; 0 once it has come (the clock wraps).
  uint32_t Remaining(uint32_t due);

  Clock& clock_;
  uint32_t sliceMs_;
};

// The spin that pays under a flash's scheduling. A real-time thread keeps the
// core while it spins. A thread of the fair scheduler that spins has soon had
// its share, and the next tick may give the core to a busy program for a
// whole tick (4 ms on a 250 Hz kernel); it sleeps to the due time itself
// instead, and its higher nice level wakes it on it.
uint32_t SpinMsFor(const SchedulingGrant& grant);

}  // namespace kalvora
