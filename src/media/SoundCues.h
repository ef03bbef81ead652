#pragma once
// The exam's sounds: the three cues of the flash, preloaded when the sound
// setting is "dx" and otherwise read from their files, the voice cues of the
// abacus presentation, and any other file of the sound folder. Cues are asked
// for a moment on the exam clock and heard then, the output's delay and the
// station's extra sound delay allowed for.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/Clock.h"
#include "media/SoundBuffer.h"
#include "media/SoundDevice.h"
#include "media/SoundFilePlayer.h"

namespace kalvora {

class SoundCues {
 public:
  // The preloaded start cue is followed by this pause before the first number.
  static constexpr uint32_t kFlashStartWaitMs = 1704;

  enum CueKind {
    kNumberVoice = 0,
    kPlusVoice = 1,
    kMinusVoice = 2,
    kStart = 5,
    kEnd = 6,
    kLastNumberVoice = 8
  };
  // The file of a voice cue; empty for a kind that plays nothing.
  static std::string CueFile(int kind, int digit);

  SoundCues(Clock& clock, std::string soundFolder = "SOUND", SoundClock* soundClock = nullptr)
      : clock_(clock), folder_(std::move(soundFolder)), device_(soundClock) {}

  // Opens the sound device and, when the setting is exactly "dx", preloads the
  // three flash cues. Never fails: without a device everything is silent.
  void Setup(const std::string& soundOutput);
  // True when the three cues are preloaded buffers.
  bool preloaded() const { return preloaded_; }
  // SoundOffsetMs: the speaker is heard this much later (earlier when negative).
  void SetExtraDelayMs(int ms) { device_.SetExtraDelayMs(ms); }

  // How far ahead of the moment it is to be heard a cue must be asked for.
  uint32_t LeadMs() const;
  // The number cue heard at `at` (the exam clock); never waits.
  void NumberShownAt(uint32_t at);
  // The start cue heard from `at`; returns how long after `at` the flash may
  // begin: the fixed pause after the preloaded cue, else the file's length.
  uint32_t FlashStartAt(uint32_t at);
  void AnswerEntry();  // without waiting
  // Cues asked for a moment still to come are dropped.
  void CancelScheduled() { device_.CancelPending(); }

  // A voice of the abacus presentation; kinds 0 and 8 and mode 1 wait for the
  // end, other modes do not; unknown kinds play nothing.
  void PlayCue(int kind, int digit, int mode);
  // A file of the sound folder heard from `at`; its length in ms, rounded
  // up, or 0 when nothing plays. Never waits.
  uint32_t PlayFileAt(const std::string& name, uint32_t at);
  // Reads a file of the sound folder ahead of PlayFileAt.
  void PrepareFile(const std::string& name) { FileSound(name); }

  // A file of the sound folder, by name (UTF-8).
  bool PlaySync(const std::string& name) { return player_.PlaySync(PathOf(name)); }
  bool PlayAsync(const std::string& name) { return player_.PlayAsync(PathOf(name)); }
  // Stops the file sounds that are playing or asked for (the preloaded cues
  // run out by themselves).
  void Stop();

  SoundDevice& device() { return device_; }
  // The file player, shared with the modal screens' own sounds.
  SoundFilePlayer& player() { return player_; }

 private:
  enum Buffer { kNumberBuffer, kStartBuffer, kAnswerBuffer };
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
  // The moment `at` of the exam clock on the sound output's clock.
  int64_t OutputTimeOf(uint32_t at);
  // A file heard from `at`; its length in ms, or 0.
  uint32_t ScheduleFile(const std::string& name, uint32_t at);
  // A file's samples, read and converted once: a voice asked for a
  // moment ahead must not spend that moment on the disk and the resampler.
  std::shared_ptr<const PcmSound> FileSound(const std::string& name);

  Clock& clock_;
  std::string folder_;
  SoundDevice device_;
  std::array<SoundBuffer, 3> buffers_;
  SoundFilePlayer player_{device_};
  std::vector<SoundDevice::VoiceId> fileVoices_;  // file sounds asked for a moment
  std::map<std::string, std::shared_ptr<const PcmSound>> fileSounds_;
  bool preloaded_ = false;
};

}  // namespace kalvora
