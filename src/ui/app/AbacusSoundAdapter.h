#pragma once
// The abacus presentation's sounds on the station's sound cues, each played
// to its end.
#include "core/exam/AbacusSound.h"

namespace kalvora {

class SoundCues;

class AbacusSoundAdapter : public AbacusSound {
 public:
  explicit AbacusSoundAdapter(SoundCues& cues) : cues_(cues) {}
  void PlayToEnd(AbacusCue cue, int digit) override;

 private:
  SoundCues& cues_;
};

}  // namespace kalvora
