#pragma once
// The exam engine's cues on the station's sound cues.
#include "core/exam/ExamSound.h"
#include "media/SoundCues.h"
#include "media/SoundFiles.h"

namespace kalvora {

class ExamSoundAdapter : public ExamSound {
 public:
  explicit ExamSoundAdapter(SoundCues& cues) : cues_(cues) {}

  void NumberCue() override { cues_.NumberShown(); }
  void StartCue() override { cues_.FlashStart(); }
  void AnswerCue() override { cues_.AnswerEntry(); }
  void ExamOpening() override { cues_.PlaySync(sounds::kExamStart); }
  void Stop() override { cues_.Stop(); }

 private:
  SoundCues& cues_;
};

}  // namespace kalvora
