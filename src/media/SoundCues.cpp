/*
 * Turns requests for cues, made in exam clock milliseconds, into voices on the sound device. Setup
 * decides whether the three flash cues come from preloaded buffers or from files. Timed sounds of
 * both kinds pass through OutputTimeOf, which translates between the two clocks, while untimed
 * files go to the file player. Voices scheduled from files are remembered so that Stop can end
 * them.
 */
#include "media/SoundCues.h"

#include <algorithm>

#include "media/SoundFiles.h"

namespace kalvora {
namespace {

constexpr int64_t kNsPerMs = 1'000'000;

uint32_t RoundUpMs(int64_t ns) {
  // Rounds up so that a wait is not shorter than the sound: 1,000,001 ns gives 2 ms.
  return static_cast<uint32_t>((ns + kNsPerMs - 1) / kNsPerMs);
}

}  // namespace

std::string SoundCues::CueFile(int kind, int digit) {
  switch (kind) {
    case kNumberVoice:
      return sounds::NumberVoice(digit);
    case kLastNumberVoice:
      return sounds::LastNumberVoice(digit);
    case kPlusVoice:
      return sounds::kPlus;
    case kMinusVoice:
      return sounds::kMinus;
    case kStart:
      return sounds::kAbacusStart;
    case kEnd:
      return sounds::kAbacusEnd;
    default:
      return {};
  }
}

void SoundCues::Setup(const std::string& soundOutput) {
  for (SoundBuffer& b : buffers_) b.Release();
  // Cached samples have the rate the device reported when they were read, which is the default
  // before it first opens, so they must not outlive a change of rate.
  fileSounds_.clear();
  preloaded_ = false;
  if (!device_.isOpen() && !device_.Open(SoundDevice::kDefaultRate)) return;
  if (soundOutput != "dx") return;
  // A buffer that does not load stays empty; the others still play.
  buffers_[kNumberBuffer].LoadWav(device_, PathOf(sounds::kNumberShown));
  buffers_[kStartBuffer].LoadWav(device_, PathOf(sounds::kFlashStart));
  buffers_[kAnswerBuffer].LoadWav(device_, PathOf(sounds::kAnswerEntry));
  preloaded_ = true;
}

uint32_t SoundCues::LeadMs() const {
  return device_.isOpen() ? RoundUpMs(device_.LeadNs()) : 0;
}

// Both clocks read within one millisecond of the output's clock, so that the
// exam clock's millisecond `at` begins exactly where the output's does.
int64_t SoundCues::OutputTimeOf(uint32_t at) {
  SoundClock& output = device_.clock();
  int64_t before = 0, after = 0;
  uint32_t now = 0;
  for (int tries = 0; tries < 3; ++tries) {
    before = output.NowNs();
    now = clock_.NowMs();
    after = output.NowNs();
    // If the output clock crossed a millisecond between its two readings, `now` could belong to
    // either one, so the reading is repeated. After three tries the last values are used.
    if (before / kNsPerMs == after / kNsPerMs) break;
  }
  // The signed difference handles moments already past and a wrap of the 32-bit clock. With
  // `after` at 7,400,000 ns and `at` 20 ms ahead, the result is 7,000,000 + 20,000,000 =
  // 27,000,000 ns.
  return after / kNsPerMs * kNsPerMs + static_cast<int32_t>(at - now) * kNsPerMs;
}

void SoundCues::NumberShownAt(uint32_t at) {
  if (preloaded_) {
    buffers_[kNumberBuffer].PlayAt(OutputTimeOf(at));
  } else {
    ScheduleFile(sounds::kNumberShown, at);
  }
}

uint32_t SoundCues::FlashStartAt(uint32_t at) {
  if (!preloaded_) return ScheduleFile(sounds::kFlashStart, at);
  buffers_[kStartBuffer].PlayAt(OutputTimeOf(at));
  return kFlashStartWaitMs;
}

void SoundCues::AnswerEntry() {
  if (preloaded_) {
    buffers_[kAnswerBuffer].Play();
  } else {
    PlayAsync(sounds::kAnswerEntryFile);
  }
}

void SoundCues::PlayCue(int kind, int digit, int mode) {
  const std::string name = CueFile(kind, digit);
  if (name.empty()) return;
  if (mode == 1 || kind == kNumberVoice || kind == kLastNumberVoice) {
    PlaySync(name);
  } else {
    PlayAsync(name);
  }
}

uint32_t SoundCues::PlayFileAt(const std::string& name, uint32_t at) {
  return ScheduleFile(name, at);
}

std::shared_ptr<const PcmSound> SoundCues::FileSound(const std::string& name) {
  const auto known = fileSounds_.find(name);
  if (known != fileSounds_.end()) return known->second;
  std::shared_ptr<const PcmSound> sound = LoadPcmSound(PathOf(name), device_.sampleRate());
  // A failed read is not remembered, so the next request tries the file again.
  if (sound) fileSounds_.emplace(name, sound);
  return sound;
}

uint32_t SoundCues::ScheduleFile(const std::string& name, uint32_t at) {
  if (!device_.isOpen()) return 0;
  std::shared_ptr<const PcmSound> sound = FileSound(name);
  if (!sound) return 0;
  // Computed before the call below moves `sound` away.
  const uint32_t length =
      RoundUpMs(static_cast<int64_t>(sound->frames()) * 1'000'000'000 / device_.sampleRate());
  const SoundDevice::VoiceId voice = device_.PlayAt(std::move(sound), OutputTimeOf(at));
  if (voice == 0) return 0;
  // Drops voices that have ended, so the list does not grow with each file played.
  std::erase_if(fileVoices_, [&](SoundDevice::VoiceId v) { return !device_.IsPlaying(v); });
  fileVoices_.push_back(voice);
  return length;
}

void SoundCues::Stop() {
  // The player keeps its own voice, separate from the scheduled ones in fileVoices_, so both must
  // be stopped.
  player_.Stop();
  for (SoundDevice::VoiceId v : fileVoices_) device_.Stop(v);
  fileVoices_.clear();
}

}  // namespace kalvora
