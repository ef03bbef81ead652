#pragma once
// The question title's timeline, driven by a 10 ms timer: after the first tick
// it waits half a second, starts the question's voice, and closes once the
// title display time since opening has passed.
#include <cstdint>

namespace kalvora {

class TitleSequence {
 public:
  enum class Action { kNone, kPlaySound, kRefresh, kClose };
  static constexpr uint32_t kVoiceDelayMs = 500;

  TitleSequence(uint32_t openedAtMs, uint32_t displayMs);

  // One timer tick at the given time (wrapping milliseconds).
  Action Tick(uint32_t nowMs);
  int state() const { return state_; }

 private:
  uint32_t openedAt_;
  uint32_t displayMs_;
  int state_ = 0;       // 0 start, 1 shown, 2 time over, 3 closing
  int lastState_ = -1;  // the state last acted on
  bool waiting_ = false;
  uint32_t waitStart_ = 0;
};

}  // namespace kalvora
