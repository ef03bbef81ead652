#include "media/SoundFilePlayer.h"

#include <SDL.h>

namespace kalvora {
namespace {

// A stalled device must not hold the station: give up this long after the
// sound should have ended.
constexpr uint32_t kStallMarginMs = 2000;

}  // namespace

bool SoundFilePlayer::Start(const std::string& path, uint32_t* durationMs) {
  Stop();
  if (!device_.isOpen()) return false;
  std::shared_ptr<const PcmSound> sound = LoadPcmSound(path, device_.sampleRate());
  if (!sound) return false;
  if (durationMs) *durationMs = sound->DurationMs();
  voice_ = device_.Play(std::move(sound));
  return voice_ != 0;
}

bool SoundFilePlayer::PlaySync(const std::string& path) {
  uint32_t duration = 0;
  if (!Start(path, &duration)) return false;
  const Uint64 deadline = SDL_GetTicks64() + duration + kStallMarginMs;
  while (device_.IsPlaying(voice_) && SDL_GetTicks64() < deadline) SDL_Delay(1);
  Stop();
  return true;
}

bool SoundFilePlayer::PlayAsync(const std::string& path) {
  return Start(path, nullptr);
}

void SoundFilePlayer::Stop() {
  device_.Stop(voice_);
  voice_ = 0;
}

}  // namespace kalvora
