#pragma once
// Hears every slot change of the flash with its due and actual time, for the
// timing trace and the timing benchmark. Calls come in the middle of the flash:
// an observer must only note them and do its slow work at OnQuestionEnd.
#include <cstdint>
#include <string>

namespace kalvora {

class TimingObserver {
 public:
  virtual ~TimingObserver() = default;
  // due: the moment the change became due (start of the old slot + its length).
  virtual void OnSlotChange(int question, unsigned slot, uint32_t due, uint32_t actual) = 0;
  // The change to slot came more than 1.5 slot lengths late and did not happen.
  virtual void OnLateSlot(int question, unsigned slot, uint32_t due, uint32_t actual) = 0;
  virtual void OnFlashMeasured(int question, uint32_t measured, uint32_t total) = 0;
  // The scheduling the loop got for the question's flash.
  virtual void OnFlashScheduling(int /*question*/, const std::string& /*scheduling*/) {}
  virtual void OnQuestionEnd() = 0;
};

}  // namespace kalvora
