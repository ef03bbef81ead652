#pragma once
// Reads a RIFF/WAVE file: its format block and its sound data.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kalvora {

struct WaveFormat {
  uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float, 0xFFFE extensible
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  std::vector<uint8_t> extra;  // bytes after the first 16 of the "fmt " chunk
};

class WaveFile {
 public:
  static constexpr uint32_t kMaxFormatBytes = 1024;

  WaveFile() = default;
  ~WaveFile() { Close(); }
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  // The first chunk must be "RIFF" of form "WAVE" with a "fmt " chunk of at
  // least 16 bytes; false otherwise.
  bool Open(const std::string& path);
  // Finds the "data" chunk and stands at its start.
  bool FindData();
  // Up to count bytes of the data chunk; the number read, or -1.
  long Read(uint32_t count, uint8_t* destination);
  void Close();

  const WaveFormat& format() const { return format_; }
  uint32_t dataSize() const { return dataSize_; }
  // The part of the declared data that the file really holds: what a reader
  // may allocate for (the declared size is only a claim of the header).
  uint32_t dataAvailable() const { return dataAvailable_; }

 private:
  // Walks the chunks of the form from its start; leaves the file at the found
  // chunk's data.
  bool FindChunk(const char* id, uint32_t& size);

  FILE* file_ = nullptr;
  long fileSize_ = 0;
  long formEnd_ = 0;  // end of the RIFF chunk, within the file
  WaveFormat format_;
  uint32_t dataSize_ = 0;
  uint32_t dataLeft_ = 0;
  uint32_t dataAvailable_ = 0;
};

}  // namespace kalvora
