#pragma once
// Hears every slot change of the flash with its due and actual time, the
// cues asked for and the pictures they go with, for the timing trace and the
// timing benchmarks. Calls come in the middle of the flash: an observer must
// only note them and do its slow work at OnQuestionEnd.
#include <cstdint>
#include <string>

#include "core/exam/ExamSound.h"
#include "core/exam/FrameTiming.h"

namespace kalvora {

class TimingObserver {
 public:
  virtual ~TimingObserver() = default;
  // due: the moment the change became due (start of the old slot + its length);
  // flipUs: the clock in microseconds once the new slot's picture was flipped.
  virtual void OnSlotChange(int question, unsigned slot, uint32_t due, uint32_t actual,
                            uint64_t flipUs) = 0;
  // The change to slot came more than 1.5 slot lengths late and did not happen.
  virtual void OnLateSlot(int question, unsigned slot, uint32_t due, uint32_t actual) = 0;
  // The picture of slot's change as the compositor showed it, against the
  // refresh it was planned for (dueRefreshUs; 0 when none was planned).
  virtual void OnSlotPresented(int /*question*/, unsigned /*slot*/, uint64_t /*dueRefreshUs*/,
                               const PresentedFrame& /*frame*/) {}
  virtual void OnFlashMeasured(int question, uint32_t measured, uint32_t total) = 0;
  // The scheduling the loop got for the question's flash.
  virtual void OnFlashScheduling(int /*question*/, const std::string& /*scheduling*/) {}
  // The start cue asked to be heard at `at`, number 1 due at firstNumber.
  virtual void OnStartCue(int /*question*/, uint32_t /*at*/, uint32_t /*firstNumber*/) {}
  // An abacus picture flipped at flipUs (due at `at`) with the first of the
  // voices heard from then on; cue is empty for a picture without voices.
  virtual void OnAbacusPicture(int /*picture*/, uint32_t /*at*/, uint64_t /*flipUs*/,
                               const std::string& /*cue*/) {}
  // The abacus picture due at `at` as the compositor showed it.
  virtual void OnAbacusPresented(uint32_t /*at*/, const PresentedFrame& /*frame*/) {}
  // The sound output and its drop-outs during the question.
  virtual void OnSoundReport(int /*question*/, const SoundReport& /*report*/) {}
  virtual void OnQuestionEnd() = 0;
};

}  // namespace kalvora
