#pragma once
// Builds WAV file bytes for the sound tests.
#include <cstdint>
#include <string>
#include <vector>

namespace kalvora::test {

inline void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string Chunk(const char* id, const std::string& body) {
  std::string out(id, 4);
  PutLe(out, static_cast<uint32_t>(body.size()), 4);
  out += body;
  if (body.size() & 1) out += '\0';
  return out;
}

inline std::string FormatBlock(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string f;
  PutLe(f, tag, 2);
  PutLe(f, channels, 2);
  PutLe(f, rate, 4);
  PutLe(f, rate * channels * bits / 8, 4);
  PutLe(f, static_cast<uint32_t>(channels) * bits / 8, 2);
  PutLe(f, bits, 2);
  return f;
}

inline std::string Riff(const std::string& chunks, const char* form = "WAVE") {
  std::string out = "RIFF";
  PutLe(out, static_cast<uint32_t>(chunks.size() + 4), 4);
  return out + form + chunks;
}

inline std::string Wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  return Riff(Chunk("fmt ", FormatBlock(1, channels, rate, bits)) + Chunk("data", data));
}

// 16-bit stereo at 22050 Hz holding one level throughout: the level shows in
// the device's output which file was played.
inline std::string LevelWav(int16_t level, int frames) {
  std::string data;
  for (int i = 0; i < 2 * frames; ++i) PutLe(data, static_cast<uint16_t>(level), 2);
  return Wav(2, 22050, 16, data);
}

}  // namespace kalvora::test
