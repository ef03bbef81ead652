#pragma once
// Sound as the exam engine uses it. Whether the three flash cues come from
// preloaded buffers or from their files is the sound side's business. Cues are
// asked for ahead, each for the moment it is to be heard on the exam clock, so
// that the output's delay does not put them behind their numbers.
#include <cstdint>
#include <string>

namespace kalvora {

// The output and its drop-outs, for the timing trace.
struct SoundReport {
  std::string output;  // "PipeWire 48000 Hz, 256 frames"; empty: nothing to report
  unsigned dropouts = 0;
};

class ExamSound {
 public:
  virtual ~ExamSound() = default;
  // How far ahead of the moment it is to be heard a cue must be asked for (ms).
  virtual uint32_t CueLeadMs() = 0;
  // The start cue heard from `at`; returns how long after `at` number 1 comes.
  // Never waits.
  virtual uint32_t StartCueAt(uint32_t at) = 0;
  // A number cue heard at `at`, the moment its number is due; never waits.
  virtual void NumberCueAt(uint32_t at) = 0;
  // Cues asked for and not yet begun are dropped: the flash stopped.
  virtual void CancelCues() = 0;
  virtual void AnswerCue() = 0;    // answer entry begins; never waits
  virtual void ExamOpening() = 0;  // before the first title, played to its end
  virtual void Stop() = 0;         // silences a file sound still playing
  // The output, and its drop-outs since the last call.
  virtual SoundReport TakeReport() { return {}; }
};

}  // namespace kalvora
