#pragma once
// A sound ready for the mixer: 16-bit stereo samples at the device's rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kalvora {

struct PcmSound {
  std::vector<int16_t> samples;  // left, right, left, right, ...
  int sampleRate = 0;

  size_t frames() const { return samples.size() / 2; }
  uint32_t DurationMs() const {
    return sampleRate > 0 ? static_cast<uint32_t>(frames() * 1000 / sampleRate) : 0;
  }
};

// Reads a WAV file (PCM 8, 16 or 32 bits, 32-bit float, any rate, 1 to 8
// channels) and converts it to 16-bit stereo at sampleRate. Null for a file that
// is missing, malformed, cut short, larger than kMaxWaveBytes or in another format.
std::shared_ptr<const PcmSound> LoadPcmSound(const std::string& path, int sampleRate);

inline constexpr uint32_t kMaxWaveBytes = 64u << 20;
// Lower rates are no sound anyone records; they would only multiply the size.
inline constexpr uint32_t kMinWaveRate = 1000;
// The converted sound at most (about 23 minutes of 48 kHz stereo).
inline constexpr uint64_t kMaxConvertedBytes = 256u << 20;

}  // namespace kalvora
