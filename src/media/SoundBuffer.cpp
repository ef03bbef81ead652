/*
 * Holds one loaded sound and the voice last started from it; without a device or a sound, both
 * ways of playing do nothing.
 */
#include "media/SoundBuffer.h"

namespace kalvora {

bool SoundBuffer::LoadWav(SoundDevice& device, const std::string& path) {
  // Must come before device_ changes, since the old voice belongs to the old device.
  Release();
  device_ = &device;
  sound_ = LoadPcmSound(path, device.sampleRate());
  return sound_ != nullptr;
}

void SoundBuffer::Play() {
  if (!device_ || !sound_ || IsPlaying()) return;
  voice_ = device_->Play(sound_);
}

void SoundBuffer::PlayAt(int64_t heardAtNs) {
  if (!device_ || !sound_) return;
  voice_ = device_->PlayAt(sound_, heardAtNs);
}

void SoundBuffer::Stop() {
  if (device_) device_->Stop(voice_);
  voice_ = 0;
}

void SoundBuffer::Release() {
  Stop();
  sound_.reset();
}

bool SoundBuffer::IsPlaying() const {
  return device_ && device_->IsPlaying(voice_);
}

}  // namespace kalvora
