#include "media/PcmSound.h"

#include <SDL.h>

#include <cstring>

#include "media/WaveFile.h"

namespace kalvora {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The SDL sample format of a WAV format block; 0 when it is not supported.
SDL_AudioFormat SampleFormat(const WaveFormat& f) {
  uint16_t tag = f.formatTag;
  // The extensible block names the real format in the first two bytes of its
  // sub-format GUID, 8 bytes into the extra part.
  if (tag == kFormatExtensible && f.extra.size() >= 10) tag = f.extra[8] | f.extra[9] << 8;
  if (tag == kFormatPcm && f.bitsPerSample == 8) return AUDIO_U8;
  if (tag == kFormatPcm && f.bitsPerSample == 16) return AUDIO_S16LSB;
  if (tag == kFormatPcm && f.bitsPerSample == 32) return AUDIO_S32LSB;
  if (tag == kFormatFloat && f.bitsPerSample == 32) return AUDIO_F32LSB;
  return 0;
}

}  // namespace

std::shared_ptr<const PcmSound> LoadPcmSound(const std::string& path, int sampleRate) {
  WaveFile wave;
  if (!wave.Open(path) || !wave.FindData()) return nullptr;
  const WaveFormat& f = wave.format();
  const SDL_AudioFormat format = SampleFormat(f);
  if (format == 0 || f.channels < 1 || f.channels > 8 || f.samplesPerSec < kMinWaveRate ||
      f.samplesPerSec > 384000 || wave.dataSize() > kMaxWaveBytes || sampleRate <= 0) {
    return nullptr;
  }
  // Only now, with channels and sample size known to be sane.
  const int frameBytes = f.channels * f.bitsPerSample / 8;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(f.channels),
                        static_cast<int>(f.samplesPerSec), AUDIO_S16SYS, 2, sampleRate) < 0) {
    return nullptr;
  }
  // Whole frames only, and only as many as the file holds: a header may claim
  // far more than is there. A cut file is refused after reading what it has.
  const uint32_t bytes = wave.dataAvailable() / frameBytes * frameBytes;
  if (wave.dataAvailable() < wave.dataSize()) return nullptr;
  // The converted sound must fit as well: a very low rate multiplies the size.
  const uint64_t room = static_cast<uint64_t>(bytes) * static_cast<uint64_t>(cvt.len_mult);
  if (room > kMaxConvertedBytes) return nullptr;
  std::vector<uint8_t> buffer(static_cast<size_t>(room) + 16);
  if (wave.Read(bytes, buffer.data()) != static_cast<long>(bytes)) return nullptr;

  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  const int converted = cvt.needed ? cvt.len_cvt : cvt.len;

  auto sound = std::make_shared<PcmSound>();
  sound->sampleRate = sampleRate;
  sound->samples.resize(converted / sizeof(int16_t) / 2 * 2);
  // An empty data chunk is a sound of no samples (whose storage may be null).
  if (!sound->samples.empty()) {
    std::memcpy(sound->samples.data(), buffer.data(), sound->samples.size() * sizeof(int16_t));
  }
  return sound;
}

}  // namespace kalvora
