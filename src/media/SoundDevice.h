#pragma once
// The sound output: the desktop's PipeWire server, else an SDL audio device,
// with the mixer that places each sound at the moment it is to be heard. A
// station without either plays nothing and says so once.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "media/CueMixer.h"
#include "media/PcmSound.h"
#include "media/SoundOutput.h"

namespace kalvora {

class SoundDevice : private SoundRenderer {
 public:
  using VoiceId = CueMixer::VoiceId;  // 0 = nothing playing
  static constexpr int kDefaultRate = 22050;
  // The extra delay no software sees (a Bluetooth speaker, a television), in ms.
  static constexpr int kMinExtraDelayMs = -200;
  static constexpr int kMaxExtraDelayMs = 200;

  explicit SoundDevice(SoundClock* clock = nullptr) : clock_(clock ? *clock : monotonic_) {}
  ~SoundDevice() override { Close(); }
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // PipeWire (at its graph's rate) unless SDL_AUDIODRIVER names an SDL driver,
  // else SDL at sdlRate. False when neither opens (the device is then silent).
  bool Open(int sdlRate = kDefaultRate);
  void Close();
  bool isOpen() const { return output_ != nullptr; }
  int sampleRate() const { return mixer_ ? mixer_->rate() : kDefaultRate; }
  // "PipeWire 48000 Hz, 256 frames", "none".
  std::string Describe() const { return output_ ? output_->Describe() : "none"; }

  // Starts the sound once from its beginning; 0 when the device is closed.
  VoiceId Play(std::shared_ptr<const PcmSound> sound);
  // The sound's first sample heard at heardAtNs (CLOCK_MONOTONIC), or at once
  // when that has passed.
  VoiceId PlayAt(std::shared_ptr<const PcmSound> sound, int64_t heardAtNs);
  // Until the sound has been heard to its end.
  bool IsPlaying(VoiceId voice);
  size_t PlayingCount();
  void Stop(VoiceId voice);
  void StopAll();
  // Sounds asked for a moment that has not come yet are dropped.
  void CancelPending();

  // How far ahead of the moment it is to be heard a sound must be asked for.
  int64_t LeadNs() const { return mixer_ ? mixer_->LeadNs() : 0; }
  // Positive: the speaker is heard this much after the output's own delay.
  void SetExtraDelayMs(int ms);
  int extraDelayMs() const { return extraDelayMs_.load(); }
  // Drop-outs of the output since the last call.
  unsigned TakeDropouts() { return output_ ? output_->TakeDropouts() : 0; }

  SoundClock& clock() { return clock_; }

 private:
  void Render(int16_t* out, size_t frames, int64_t firstHeardNs) override;

  MonotonicSoundClock monotonic_;
  SoundClock& clock_;
  std::unique_ptr<CueMixer> mixer_;
  std::unique_ptr<SoundOutput> output_;
  std::atomic<int> extraDelayMs_{0};
};

}  // namespace kalvora
