#pragma once
// The abacus presentation's sounds on the station's sound cues.
#include "core/exam/AbacusSound.h"

namespace kalvora {

class SoundCues;

class AbacusSoundAdapter : public AbacusSound {
 public:
  explicit AbacusSoundAdapter(SoundCues& cues) : cues_(cues) {}
  uint32_t LeadMs() override;
  uint32_t PlayAt(AbacusCue cue, int digit, uint32_t at) override;
  void Prepare() override;

 private:
  SoundCues& cues_;
};

}  // namespace kalvora
