#include "media/SoundDevice.h"

#include <algorithm>
#include <cstring>

namespace kalvora {
namespace {

constexpr Uint16 kDeviceFrames = 512;  // about 23 ms at 22050 Hz
constexpr size_t kMaxVoices = 16;

class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) {
    if (d_) SDL_LockAudioDevice(d_);
  }
  ~DeviceLock() {
    if (d_) SDL_UnlockAudioDevice(d_);
  }

 private:
  SDL_AudioDeviceID d_;
};

}  // namespace

bool SoundDevice::Open(int sampleRate) {
  Close();
  // SDL must leave SIGINT and SIGTERM to the station.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = &SoundDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Close();
    return false;
  }
  rate_ = sampleRate;
  voices_.reserve(kMaxVoices);
  mix_.resize(static_cast<size_t>(have.samples) * 2);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundDevice::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  voices_.clear();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

SoundDevice::VoiceId SoundDevice::Play(std::shared_ptr<const PcmSound> sound) {
  if (!device_ || !sound || sound->samples.empty()) return 0;
  DeviceLock lock(device_);
  Sweep();
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
  voices_.push_back({nextId_, std::move(sound), 0});
  return nextId_++;
}

bool SoundDevice::IsPlaying(VoiceId voice) {
  if (!device_ || voice == 0) return false;
  DeviceLock lock(device_);
  Sweep();
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

size_t SoundDevice::PlayingCount() {
  if (!device_) return 0;
  DeviceLock lock(device_);
  Sweep();
  return voices_.size();
}

void SoundDevice::Stop(VoiceId voice) {
  if (!device_) return;
  DeviceLock lock(device_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void SoundDevice::StopAll() {
  if (!device_) return;
  DeviceLock lock(device_);
  voices_.clear();
}

void SoundDevice::Sweep() {
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.sound->samples.size(); });
}

void SoundDevice::Callback(void* self, Uint8* stream, int length) {
  static_cast<SoundDevice*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                       static_cast<size_t>(length) / sizeof(int16_t));
}

void SoundDevice::Mix(int16_t* out, size_t samples) {
  if (mix_.size() < samples) {
    std::memset(out, 0, samples * sizeof(int16_t));
    return;
  }
  std::fill(mix_.begin(), mix_.begin() + samples, 0);
  for (Voice& v : voices_) {
    const std::vector<int16_t>& s = v.sound->samples;
    const size_t n = std::min(samples, s.size() - std::min(v.position, s.size()));
    for (size_t i = 0; i < n; ++i) mix_[i] += s[v.position + i];
    v.position += n;
  }
  for (size_t i = 0; i < samples; ++i) {
    out[i] = static_cast<int16_t>(std::clamp(mix_[i], -32768, 32767));
  }
}

}  // namespace kalvora
