#include "media/SoundFilePlayer.h"

#include <chrono>
#include <thread>

namespace kalvora {
namespace {

// A stalled device must not hold the station: give up this long after the
// sound should have ended.
constexpr auto kStallMargin = std::chrono::milliseconds(2000);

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
  // Until it has been heard to its end.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(duration) + kStallMargin;
  while (device_.IsPlaying(voice_) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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
