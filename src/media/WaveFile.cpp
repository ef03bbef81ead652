/*
 * Reads a WAVE file in three steps: Open checks the header and loads the format, FindData moves to
 * the samples, and Read hands them out until the chunk is used up. Each chunk search starts again
 * at the first chunk, so the format and data may come in either order. A failed step in Open
 * closes the file again.
 */
#include "media/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "core/platform/FileSystem.h"

namespace kalvora {
namespace {

constexpr long kFormStart = 12;  // after "RIFF", its size and "WAVE"

uint32_t Le32(const uint8_t* p) {
  // The top byte is widened first, because shifting it by 24 as an int could run into the sign
  // bit.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

bool WaveFile::Open(const std::string& path) {
  Close();
  file_ = fs::OpenRegularStream(path);
  if (!file_) return false;
  uint8_t header[12];
  if (std::fread(header, 1, sizeof header, file_) != sizeof header ||
      std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
    Close();
    return false;
  }
  if (std::fseek(file_, 0, SEEK_END) != 0 || (fileSize_ = std::ftell(file_)) < 0) {
    Close();
    return false;
  }
  // The RIFF size leaves out its own 8-byte head. The sum is 64-bit so that a size near the 32-bit
  // limit cannot wrap, and the file's real length caps it.
  formEnd_ = static_cast<long>(std::min<uint64_t>(8ull + Le32(header + 4), fileSize_));

  uint32_t size = 0;
  // The fixed offsets below need 16 bytes, and the upper limit keeps a header's claim from causing
  // a large allocation.
  if (!FindChunk("fmt ", size) || size < 16 || size > kMaxFormatBytes) {
    Close();
    return false;
  }
  std::vector<uint8_t> block(size);
  if (std::fread(block.data(), 1, size, file_) != size) {
    Close();
    return false;
  }
  format_.formatTag = Le16(&block[0]);
  format_.channels = Le16(&block[2]);
  format_.samplesPerSec = Le32(&block[4]);
  format_.avgBytesPerSec = Le32(&block[8]);
  format_.blockAlign = Le16(&block[12]);
  format_.bitsPerSample = Le16(&block[14]);
  format_.extra.assign(block.begin() + 16, block.end());
  return true;
}

bool WaveFile::FindChunk(const char* id, uint32_t& size) {
  long pos = kFormStart;
  uint8_t head[8];
  while (pos + 8 <= formEnd_) {
    if (std::fseek(file_, pos, SEEK_SET) != 0 || std::fread(head, 1, 8, file_) != 8) return false;
    size = Le32(head + 4);
    if (std::memcmp(head, id, 4) == 0) return true;
    // A chunk of 5 bytes advances by 8 + 5 + 1 = 14.
    pos += 8 + static_cast<long>(size) + (size & 1);  // chunks are padded to even sizes
  }
  return false;
}

bool WaveFile::FindData() {
  if (!file_) return false;
  uint32_t size = 0;
  if (!FindChunk("data", size)) return false;
  // The declared size: a file cut short shows up as a short read.
  dataSize_ = size;
  dataLeft_ = dataSize_;
  const long start = std::ftell(file_);
  // With 1000 bytes declared and 600 left in the file, this is 600 while dataSize_ stays 1000.
  dataAvailable_ = start < 0 ? 0 : static_cast<uint32_t>(std::min<uint64_t>(
                                        size, static_cast<uint64_t>(std::max(0L, fileSize_ - start))));
  return true;
}

long WaveFile::Read(uint32_t count, uint8_t* destination) {
  if (!file_) return -1;
  // Keeps the read out of chunks that follow the data; before FindData nothing is left, so the
  // result is 0.
  count = std::min(count, dataLeft_);
  size_t got = std::fread(destination, 1, count, file_);
  if (got < count && std::ferror(file_)) return -1;
  dataLeft_ -= static_cast<uint32_t>(got);
  return static_cast<long>(got);
}

void WaveFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  format_ = {};
  dataSize_ = dataLeft_ = dataAvailable_ = 0;
  fileSize_ = 0;
}

}  // namespace kalvora
