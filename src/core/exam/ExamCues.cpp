/*
 * Plays each cue from its preloaded buffer when there is one, otherwise from its file, holding the
 * caller only for the start and opening cues.
 */
#include "core/exam/ExamCues.h"

namespace kalvora {

void ExamCues::Number() {
  if (sound_.CuesPreloaded()) {
    sound_.PlayCue(Cue::kNumber);
  } else {
    sound_.PlayFile(sounds::kNumberCue, false);
  }
}

void ExamCues::Start() {
  if (sound_.CuesPreloaded()) {
    sound_.PlayCue(Cue::kStart);
    clock_.WaitMs(kStartCueWaitMs);
  } else {
    sound_.PlayFile(sounds::kStartCue, true);
  }
}

void ExamCues::Answer() {
  if (sound_.CuesPreloaded()) {
    sound_.PlayCue(Cue::kAnswer);
  } else {
    sound_.PlayFile(sounds::kAnswerCueFromFile, false);
  }
}

void ExamCues::ExamOpening() {
  // Has no preloaded form, so it is played from its file in either case.
  sound_.PlayFile(sounds::kExamOpening, true);
}

}  // namespace kalvora
