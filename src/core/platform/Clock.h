#pragma once
// Time for the exam engine: milliseconds as an unsigned 32-bit value that wraps
// like the original timer. The engine reads time only through this interface.
#include <cstdint>

namespace kalvora {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t NowMs() = 0;
  // The same clock to the microsecond, unwrapped, for the timing trace.
  virtual uint64_t NowUs() { return uint64_t{NowMs()} * 1000; }
  // Busy or sleeping wait used by the cues that pause the engine.
  virtual void WaitMs(uint32_t ms) = 0;
  // Until the clock reads `due` (at once when it has come).
  virtual void WaitUntilMs(uint32_t due) {
    const int32_t left = static_cast<int32_t>(due - NowMs());  // the clock wraps
    if (left > 0) WaitMs(static_cast<uint32_t>(left));
  }
};

// Where a time of the wrapping millisecond clock, near now, lies on its
// microsecond clock.
inline uint64_t UsOfMs(Clock& clock, uint32_t ms) {
  const uint64_t nowMs = clock.NowUs() / 1000;
  const int32_t ahead = static_cast<int32_t>(ms - static_cast<uint32_t>(nowMs));
  return (nowMs + static_cast<uint64_t>(static_cast<int64_t>(ahead))) * 1000;
}

// CLOCK_MONOTONIC, truncated to 32 bits.
class MonotonicClock : public Clock {
 public:
  uint32_t NowMs() override;
  uint64_t NowUs() override;
  void WaitMs(uint32_t ms) override;
  // To the very start of that millisecond, not `due − now` from a reading
  // taken part-way through one.
  void WaitUntilMs(uint32_t due) override;
};

}  // namespace kalvora
