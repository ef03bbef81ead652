#pragma once
// Sound as the exam engine uses it: three short cues that may be preloaded for
// an instant start, and a file player for everything else.
#include <string>

namespace kalvora {

enum class Cue { kNumber, kStart, kAnswer };

class ExamSound {
 public:
  virtual ~ExamSound() = default;
  // True when the three cues sit in preloaded buffers ("dx" and a working device).
  virtual bool CuesPreloaded() const = 0;
  virtual void PlayCue(Cue cue) = 0;  // a preloaded buffer, once, without waiting
  // A file of the sound folder (UTF-8 name); wait: return when it has finished.
  virtual void PlayFile(const std::string& name, bool wait) = 0;
  virtual void Stop() = 0;  // silences a file still playing
};

}  // namespace kalvora
