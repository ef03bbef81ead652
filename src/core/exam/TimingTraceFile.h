#pragma once
// The timing trace for a PC that fails the performance check: one line per slot
// change, per finished flash, per start cue, per abacus picture with a voice
// (and when the compositor showed it) and per question's sound output,
// appended to the file named by the environment variable KALVORA_TIMING_TRACE.
// Lines are kept in memory during the flash and written when the question
// ends, so that the file never delays a slot.
#include <memory>
#include <string>

#include "core/exam/TimingObserver.h"

namespace kalvora {

inline constexpr const char* kTimingTraceVariable = "KALVORA_TIMING_TRACE";

class TimingTraceFile : public TimingObserver {
 public:
  explicit TimingTraceFile(std::string path);
  ~TimingTraceFile() override;
  TimingTraceFile(const TimingTraceFile&) = delete;
  TimingTraceFile& operator=(const TimingTraceFile&) = delete;

  // Null when the variable is not set or empty.
  static std::unique_ptr<TimingTraceFile> FromEnvironment();

  void OnSlotChange(int question, unsigned slot, uint32_t due, uint32_t actual,
                    uint64_t flipUs) override;
  void OnLateSlot(int question, unsigned slot, uint32_t due, uint32_t actual) override;
  void OnSlotPresented(int question, unsigned slot, uint64_t dueRefreshUs,
                       const PresentedFrame& frame) override;
  void OnFlashMeasured(int question, uint32_t measured, uint32_t total) override;
  void OnFlashScheduling(int question, const std::string& scheduling) override;
  void OnStartCue(int question, uint32_t at, uint32_t firstNumber) override;
  void OnAbacusPicture(int picture, uint32_t at, uint64_t flipUs, const std::string& cue) override;
  void OnAbacusPresented(uint32_t at, const PresentedFrame& frame) override;
  void OnSoundReport(int question, const SoundReport& report) override;
  void OnQuestionEnd() override { Flush(); }

  // Appends the kept lines to the file; false when it cannot be written.
  bool Flush();
  const std::string& path() const { return path_; }

 private:
  void Add(const char* line, int length);

  std::string path_;
  std::string pending_;
};

}  // namespace kalvora
