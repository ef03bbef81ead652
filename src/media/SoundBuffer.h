#pragma once
// A short sound preloaded for a cue that must start without delay.
#include <memory>
#include <string>

#include "media/SoundDevice.h"

namespace kalvora {

class SoundBuffer {
 public:
  // Reads the WAV file into memory in the device's format; false leaves the
  // buffer empty (it then plays nothing).
  bool LoadWav(SoundDevice& device, const std::string& path);
  // Plays once from the start; a buffer still playing goes on undisturbed.
  void Play();
  // Plays once, its first sample heard at heardAtNs (CLOCK_MONOTONIC); each
  // such call is a sound of its own.
  void PlayAt(int64_t heardAtNs);
  void Stop();
  void Release();
  bool IsPlaying() const;
  bool isEmpty() const { return !sound_; }

 private:
  SoundDevice* device_ = nullptr;
  std::shared_ptr<const PcmSound> sound_;
  SoundDevice::VoiceId voice_ = 0;
};

}  // namespace kalvora
