#pragma once
// The exam's sounds: the three cues of the flash, preloaded when the sound
// setting is "dx" and otherwise played from their files, the voice cues of the
// abacus presentation, and any other file of the sound folder.
#include <array>
#include <string>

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

  SoundCues(Clock& clock, std::string soundFolder = "SOUND")
      : clock_(clock), folder_(std::move(soundFolder)) {}

  // Opens the sound device and, when the setting is exactly "dx", preloads the
  // three flash cues. Never fails: without a device everything is silent.
  void Setup(const std::string& soundOutput);
  // True when the three cues are preloaded buffers.
  bool preloaded() const { return preloaded_; }

  void NumberShown();  // without waiting
  void FlashStart();   // returns when the flash may begin
  void AnswerEntry();  // without waiting

  // A voice of the abacus presentation; kinds 0 and 8 and mode 1 wait for the
  // end, other modes do not; unknown kinds play nothing.
  void PlayCue(int kind, int digit, int mode);

  // A file of the sound folder, by name (UTF-8).
  bool PlaySync(const std::string& name) { return player_.PlaySync(PathOf(name)); }
  bool PlayAsync(const std::string& name) { return player_.PlayAsync(PathOf(name)); }
  // Stops the file sound that is playing (the preloaded cues run out by themselves).
  void Stop() { player_.Stop(); }

  SoundDevice& device() { return device_; }
  // The file player, shared with the modal screens' own sounds.
  SoundFilePlayer& player() { return player_; }

 private:
  enum Buffer { kNumberBuffer, kStartBuffer, kAnswerBuffer };
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

  Clock& clock_;
  std::string folder_;
  SoundDevice device_;
  std::array<SoundBuffer, 3> buffers_;
  SoundFilePlayer player_{device_};
  bool preloaded_ = false;
};

}  // namespace kalvora
