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

}  // namespace

uint32_t AbacusSoundAdapter::LeadMs() {
  return cues_.LeadMs();
}

uint32_t AbacusSoundAdapter::PlayAt(AbacusCue cue, int digit, uint32_t at) {
  const std::string file =
      cue == AbacusCue::kBeadMove ? sounds::kBeadMove : SoundCues::CueFile(CueKind(cue), digit);
  return file.empty() ? 0 : cues_.PlayFileAt(file, at);
}

}  // namespace kalvora
