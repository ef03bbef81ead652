#pragma once
// Time for the exam engine: milliseconds as an unsigned 32-bit value that wraps
// like the original timer. The engine reads time only through this interface.
#include <cstdint>

namespace kalvora {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t NowMs() = 0;
  // Busy or sleeping wait used by the cues that pause the engine.
  virtual void WaitMs(uint32_t ms) = 0;
};

// CLOCK_MONOTONIC, truncated to 32 bits.
class MonotonicClock : public Clock {
 public:
  uint32_t NowMs() override;
  void WaitMs(uint32_t ms) override;
};

}  // namespace kalvora
