#pragma once
// SDL's "disk" audio driver, which writes the mixed output to a file: what the
// station plays can be read back sample by sample.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "core/platform/FileSystem.h"

namespace kalvora::test {

// Points SDL's disk driver at a file for as long as it lives.
class DiskAudio {
 public:
  explicit DiskAudio(std::string path) : path_(std::move(path)) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // 1 ms per device buffer: faster than real time
  }
  ~DiskAudio() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // The distinct non-zero sample values written so far (after the device closed).
  std::set<int16_t> Levels() const {
    std::set<int16_t> levels;
    std::optional<std::string> raw = fs::ReadFile(path_);
    if (!raw) return levels;
    for (size_t i = 0; i + 1 < raw->size(); i += 2) {
      int16_t v = static_cast<int16_t>(static_cast<uint8_t>((*raw)[i]) |
                                       static_cast<uint8_t>((*raw)[i + 1]) << 8);
      if (v != 0) levels.insert(v);
    }
    return levels;
  }

 private:
  std::string path_;
};

}  // namespace kalvora::test
