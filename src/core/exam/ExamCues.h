#pragma once
// The engine's sound cues: preloaded buffers when the sound device allows,
// otherwise the same cues played from their files.
#include <cstdint>

#include "core/exam/ExamSound.h"
#include "core/platform/Clock.h"

namespace kalvora {

// Files of the sound folder (names on disk, UTF-8).
namespace sounds {
inline constexpr const char* kNumberCue = "数字表示.wav";
inline constexpr const char* kStartCue = "スタート01.wav";
inline constexpr const char* kAnswerCue = "答え入力.wav";          // preloaded
inline constexpr const char* kAnswerCueFromFile = "答え記入.wav";  // played from its file
inline constexpr const char* kExamOpening = "試験開始.wav";
}  // namespace sounds

// The preloaded start cue gives no end signal; the flash waits its length.
inline constexpr uint32_t kStartCueWaitMs = 1704;

class ExamCues {
 public:
  ExamCues(ExamSound& sound, Clock& clock) : sound_(sound), clock_(clock) {}

  void Number();       // without waiting: the flash must not slip
  void Start();        // returns when the cue is over
  void Answer();       // without waiting
  void ExamOpening();  // before the first title, to its end

 private:
  ExamSound& sound_;
  Clock& clock_;
};

}  // namespace kalvora
