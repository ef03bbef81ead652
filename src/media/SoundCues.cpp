#include "media/SoundCues.h"

#include "media/SoundFiles.h"

namespace kalvora {

void SoundCues::Setup(const std::string& soundOutput) {
  for (SoundBuffer& b : buffers_) b.Release();
  preloaded_ = false;
  if (!device_.isOpen() && !device_.Open(SoundDevice::kDefaultRate)) return;
  if (soundOutput != "dx") return;
  // A buffer that does not load stays empty; the others still play.
  buffers_[kNumberBuffer].LoadWav(device_, PathOf(sounds::kNumberShown));
  buffers_[kStartBuffer].LoadWav(device_, PathOf(sounds::kFlashStart));
  buffers_[kAnswerBuffer].LoadWav(device_, PathOf(sounds::kAnswerEntry));
  preloaded_ = true;
}

void SoundCues::NumberShown() {
  if (preloaded_) {
    buffers_[kNumberBuffer].Play();
  } else {
    PlayAsync(sounds::kNumberShown);
  }
}

void SoundCues::FlashStart() {
  if (preloaded_) {
    buffers_[kStartBuffer].Play();
    clock_.WaitMs(kFlashStartWaitMs);
  } else {
    PlaySync(sounds::kFlashStart);
  }
}

void SoundCues::AnswerEntry() {
  if (preloaded_) {
    buffers_[kAnswerBuffer].Play();
  } else {
    PlayAsync(sounds::kAnswerEntryFile);
  }
}

void SoundCues::PlayCue(int kind, int digit, int mode) {
  std::string name;
  bool sync = mode == 1;
  switch (kind) {
    case kNumberVoice:
      name = sounds::NumberVoice(digit);
      sync = true;
      break;
    case kLastNumberVoice:
      name = sounds::LastNumberVoice(digit);
      sync = true;
      break;
    case kPlusVoice:
      name = sounds::kPlus;
      break;
    case kMinusVoice:
      name = sounds::kMinus;
      break;
    case kStart:
      name = sounds::kAbacusStart;
      break;
    case kEnd:
      name = sounds::kAbacusEnd;
      break;
    default:
      return;
  }
  if (sync) {
    PlaySync(name);
  } else {
    PlayAsync(name);
  }
}

}  // namespace kalvora
