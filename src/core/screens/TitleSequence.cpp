#include "core/screens/TitleSequence.h"

namespace kalvora {

TitleSequence::TitleSequence(uint32_t openedAtMs, uint32_t displayMs)
    : openedAt_(openedAtMs), displayMs_(displayMs) {}

TitleSequence::Action TitleSequence::Tick(uint32_t nowMs) {
  if (state_ == 1 && lastState_ == 1 && nowMs - openedAt_ > displayMs_) state_ = 2;
  switch (state_) {
    case 0:
      // The half-second pause is kept without blocking the window, so that
      // Enter and Esc still cut the title short.
      if (!waiting_) {
        waiting_ = true;
        waitStart_ = nowMs;
      }
      if (nowMs - waitStart_ < kVoiceDelayMs) return Action::kNone;
      lastState_ = 0;
      state_ = 1;
      return Action::kPlaySound;
    case 1:
      if (lastState_ == 1) return Action::kNone;
      lastState_ = 1;
      return Action::kRefresh;
    case 2:
      lastState_ = 2;
      state_ = 3;
      return Action::kClose;
    default:
      return Action::kNone;
  }
}

}  // namespace kalvora
