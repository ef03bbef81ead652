#pragma once
// The sound output: one SDL audio device playing 16-bit stereo, with a small
// mixer so that cues and voices can overlap. A device that cannot be opened
// plays nothing and reports nothing.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "media/PcmSound.h"

namespace kalvora {

class SoundDevice {
 public:
  using VoiceId = uint64_t;  // 0 = nothing playing
  static constexpr int kDefaultRate = 22050;

  SoundDevice() = default;
  ~SoundDevice() { Close(); }
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the default device; false when there is none (the device is then silent).
  bool Open(int sampleRate = kDefaultRate);
  void Close();
  bool isOpen() const { return device_ != 0; }
  int sampleRate() const { return rate_; }

  // Starts the sound once from its beginning; 0 when the device is closed.
  VoiceId Play(std::shared_ptr<const PcmSound> sound);
  bool IsPlaying(VoiceId voice);
  size_t PlayingCount();
  void Stop(VoiceId voice);
  void StopAll();

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const PcmSound> sound;
    size_t position = 0;  // in samples
  };

  static void Callback(void* self, Uint8* stream, int length);
  void Mix(int16_t* out, size_t samples);
  // Drops finished voices; the audio thread never frees a sound.
  void Sweep();

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  int rate_ = kDefaultRate;
  VoiceId nextId_ = 1;
  std::vector<Voice> voices_;  // shared with the audio thread under the device lock
  std::vector<int32_t> mix_;   // the audio thread's scratch buffer
};

}  // namespace kalvora
