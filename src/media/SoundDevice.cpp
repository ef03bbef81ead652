/*
 * Chooses a sound output, pairs it with a mixer of the same rate and passes requests on to that
 * mixer. The output calls Render from its own thread to fetch mixed frames. Requests test output_
 * rather than mixer_, because the mixer remains after Close.
 */
#include "media/SoundDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kalvora {
namespace {

// An SDL driver named in the environment (the tests' dummy and disk drivers)
// is what is wanted, not the desktop's server.
bool SdlDriverChosen() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver != nullptr && *driver != '\0';
}

}  // namespace

bool SoundDevice::Open(int sdlRate) {
  Close();
  if (!SdlDriverChosen()) {
    // The mixer must exist before the output opens, because the output may call Render before the
    // opening function returns.
    mixer_ = std::make_unique<CueMixer>(clock_, 48000);
    output_ = OpenPipeWireOutput(*this);
    // The mixer's frames are written for its own rate, so an output at another rate is given up
    // and SDL is tried.
    if (output_ && output_->rate() != mixer_->rate()) output_.reset();
  }
  if (!output_) {
    mixer_ = std::make_unique<CueMixer>(clock_, sdlRate);
    output_ = OpenSdlOutput(*this, sdlRate);
  }
  if (!output_) {
    std::fprintf(stderr,
                 "kalvora: no sound output (no sound server or sound card); "
                 "the station runs without sound\n");
    return false;
  }
  return true;
}

void SoundDevice::Close() {
  output_.reset();  // its thread ends before the mixer goes
}

void SoundDevice::Render(int16_t* out, size_t frames, int64_t firstHeardNs) {
  // Telling the mixer a later time makes it start sounds earlier. With 50 ms extra, a buffer heard
  // at T is mixed as T + 50 ms, so a sound due then already starts in it.
  mixer_->Render(out, frames, firstHeardNs + extraDelayMs_.load() * int64_t{1'000'000});
}

void SoundDevice::SetExtraDelayMs(int ms) {
  extraDelayMs_.store(std::clamp(ms, kMinExtraDelayMs, kMaxExtraDelayMs));
}

SoundDevice::VoiceId SoundDevice::Play(std::shared_ptr<const PcmSound> sound) {
  return PlayAt(std::move(sound), CueMixer::kAtOnce);
}

SoundDevice::VoiceId SoundDevice::PlayAt(std::shared_ptr<const PcmSound> sound, int64_t heardAtNs) {
  return output_ ? mixer_->Play(std::move(sound), heardAtNs) : 0;
}

bool SoundDevice::IsPlaying(VoiceId voice) {
  return output_ && mixer_->IsPlaying(voice);
}

size_t SoundDevice::PlayingCount() {
  return output_ ? mixer_->PlayingCount() : 0;
}

void SoundDevice::Stop(VoiceId voice) {
  if (output_) mixer_->Stop(voice);
}

void SoundDevice::StopAll() {
  if (output_) mixer_->StopAll();
}

void SoundDevice::CancelPending() {
  if (output_) mixer_->CancelPending();
}

}  // namespace kalvora
