#pragma once
// Plays WAV files one at a time, as the station's file cues want: a new sound
// stops the one before. A missing file or device plays nothing.
#include <string>

#include "media/SoundDevice.h"

namespace kalvora {

class SoundFilePlayer {
 public:
  explicit SoundFilePlayer(SoundDevice& device) : device_(device) {}

  // Returns when the sound has finished; false when nothing was played.
  bool PlaySync(const std::string& path);
  // Starts the sound and returns at once.
  bool PlayAsync(const std::string& path);
  void Stop();
  bool IsPlaying() { return device_.IsPlaying(voice_); }

 private:
  bool Start(const std::string& path, uint32_t* durationMs);

  SoundDevice& device_;
  SoundDevice::VoiceId voice_ = 0;
};

}  // namespace kalvora
