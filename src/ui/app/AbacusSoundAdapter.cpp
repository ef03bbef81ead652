#include "ui/app/AbacusSoundAdapter.h"

#include "media/SoundCues.h"
#include "media/SoundFiles.h"

namespace kalvora {
namespace {

constexpr int kWaitForTheEnd = 1;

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

}  // namespace

void AbacusSoundAdapter::PlayToEnd(AbacusCue cue, int digit) {
  if (cue == AbacusCue::kBeadMove) {
    cues_.PlaySync(sounds::kBeadMove);
  } else {
    cues_.PlayCue(CueKind(cue), digit, kWaitForTheEnd);
  }
}

}  // namespace kalvora
