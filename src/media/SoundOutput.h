#pragma once
// Where the mixed sound goes: an output that pulls frames on its own thread
// and says when the first of them will be heard.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kalvora {

class SoundRenderer {
 public:
  virtual ~SoundRenderer() = default;
  // On the output's thread: `frames` stereo 16-bit frames into out, the
  // first of which is heard at firstHeardNs (CLOCK_MONOTONIC).
  virtual void Render(int16_t* out, size_t frames, int64_t firstHeardNs) = 0;
};

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual int rate() const = 0;
  // For the timing trace: "PipeWire 48000 Hz, 256 frames", "SDL alsa 22050 Hz, ...".
  virtual std::string Describe() const = 0;
  // Times the server played on without this output's samples, since the last call.
  virtual unsigned TakeDropouts() { return 0; }
};

// The desktop's PipeWire server, whose stream time says when a sample is heard.
// Null when no server answers.
std::unique_ptr<SoundOutput> OpenPipeWireOutput(SoundRenderer& renderer);

// An SDL audio device at `rate`: SDL's dummy and disk drivers for the tests,
// and PCs without PipeWire. SDL does not say how long its output takes; one
// device buffer is taken for it. Null when no device opens.
std::unique_ptr<SoundOutput> OpenSdlOutput(SoundRenderer& renderer, int rate);

}  // namespace kalvora
