/*
 * Chooses a number's sign voice from its value and the flag left by earlier numbers.
 */
#include "core/exam/AbacusVoiceRule.h"

namespace kalvora {

SignVoice AbacusVoiceRule::VoiceFor(int value) {
  if (!afterMinus_) {
    if (value >= 0) return SignVoice::kNone;
    afterMinus_ = true;
    return SignVoice::kMinus;
  }
  if (value > 0) {
    afterMinus_ = false;
    return SignVoice::kPlus;
  }
  // Zero stays silent and keeps the flag, so -3, 0, 5 still gives a plus at 5.
  if (value < 0 && !minusOnSwitchOnly_) return SignVoice::kMinus;
  return SignVoice::kNone;
}

}  // namespace kalvora
