/*
 * Turns the presentation's abacus cues into sound file names and hands them to the shared
 * SoundCues for timed play. Prepare and PlayAt both name files through CueFileOf, so what is
 * prepared is what is played later.
 */
#include "ui/app/AbacusSoundAdapter.h"

#include "media/SoundCues.h"
#include "media/SoundFiles.h"

namespace kalvora {
namespace {

int CueKind(AbacusCue cue) {
  switch (cue) {
    case AbacusCue::kStart:
      return SoundCues::kStart;
    case AbacusCue::kEnd:
      return SoundCues::kEnd;
    case AbacusCue::kPlus:
      return SoundCues::kPlusVoice;
    case AbacusCue::kMinus:
      return SoundCues::kMinusVoice;
    case AbacusCue::kNumber:
      return SoundCues::kNumberVoice;
    case AbacusCue::kLastNumber:
      return SoundCues::kLastNumberVoice;
    case AbacusCue::kBeadMove:
      break;
  }
  return -1;
}

// The bead sound is picked before CueKind is asked, because it has no cue kind and would yield -1
// there.
std::string CueFileOf(AbacusCue cue, int digit) {
  return cue == AbacusCue::kBeadMove ? sounds::kBeadMove : SoundCues::CueFile(CueKind(cue), digit);
}

}  // namespace

uint32_t AbacusSoundAdapter::LeadMs() {
  return cues_.LeadMs();
}

uint32_t AbacusSoundAdapter::PlayAt(AbacusCue cue, int digit, uint32_t at) {
  const std::string file = CueFileOf(cue, digit);
  // A cue without a file plays nothing and reports 0.
  return file.empty() ? 0 : cues_.PlayFileAt(file, at);
}

void AbacusSoundAdapter::Prepare() {
  for (AbacusCue cue : {AbacusCue::kStart, AbacusCue::kEnd, AbacusCue::kPlus, AbacusCue::kMinus,
                        AbacusCue::kBeadMove})
    cues_.PrepareFile(CueFileOf(cue, 0));
  // The two number voices have a file name per digit, so this asks for 20 on top of the five cues
  // above.
  for (int digit = 0; digit <= 9; ++digit) {
    cues_.PrepareFile(CueFileOf(AbacusCue::kNumber, digit));
    cues_.PrepareFile(CueFileOf(AbacusCue::kLastNumber, digit));
  }
}

}  // namespace kalvora
