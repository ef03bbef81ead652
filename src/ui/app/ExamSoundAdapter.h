/*
 * Forwards the exam engine's sound calls to one SoundCues object. It holds that object by
 * reference, so the cues must outlive the adapter.
 */
#pragma once
// The exam engine's cues on the station's sound cues.
#include "core/exam/ExamSound.h"
#include "media/SoundCues.h"
#include "media/SoundFiles.h"

namespace kalvora {

class ExamSoundAdapter : public ExamSound {
 public:
  explicit ExamSoundAdapter(SoundCues& cues) : cues_(cues) {}

  uint32_t CueLeadMs() override { return cues_.LeadMs(); }
  uint32_t StartCueAt(uint32_t at) override { return cues_.FlashStartAt(at); }
  void NumberCueAt(uint32_t at) override { cues_.NumberShownAt(at); }
  void CancelCues() override { cues_.CancelScheduled(); }
  void AnswerCue() override { cues_.AnswerEntry(); }
  void ExamOpening() override { cues_.PlaySync(sounds::kExamStart); }
  void Stop() override { cues_.Stop(); }
  SoundReport TakeReport() override {
    SoundDevice& device = cues_.device();
    // A closed device gives an empty report and is asked for neither its description nor its
    // dropouts.
    if (!device.isOpen()) return {};
    return {device.Describe(), device.TakeDropouts()};
  }

 private:
  SoundCues& cues_;
};

}  // namespace kalvora
