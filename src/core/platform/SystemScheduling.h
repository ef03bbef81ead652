#pragma once
// The flash's scheduling on Linux, best first: real-time round-robin through
// the desktop's real-time service (as audio servers get it), or set directly
// where the user may (root, RLIMIT_RTPRIO), else the highest nice level
// allowed, with a slice of its own. Resident memory is locked against paging
// for the flash.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/LoopScheduling.h"

namespace kalvora {

// The desktop's real-time service (RealtimeKit); the frame supplies it.
class RealtimeService {
 public:
  virtual ~RealtimeService() = default;
  virtual int MaxRealtimePriority() = 0;  // 0 when the service is not there
  virtual int MinNiceLevel() = 0;         // 0 when the service is not there
  virtual bool MakeThreadRealtime(uint64_t thread, int priority) = 0;
  virtual bool MakeThreadHighPriority(uint64_t thread, int niceLevel) = 0;
};

enum class SchedulingChoice { kBest, kNiceOnly, kNone };

// The variable KALVORA_FLASH_SCHEDULING: "nice" keeps to the nice fallback,
// "none" leaves the scheduling alone; anything else asks for the best.
inline constexpr const char* kSchedulingVariable = "KALVORA_FLASH_SCHEDULING";
SchedulingChoice SchedulingChoiceFromEnvironment();

class SystemScheduling : public LoopScheduling {
 public:
  // The priority asked for: above the desktop's audio threads' usual 5, far
  // below the kernel's own.
  static constexpr int kRealtimePriority = 10;
  // The fair scheduler's slice asked for with the nice level (Linux 6.12 and
  // later; older kernels keep the nice level alone). A thread whose slice is
  // used up can be set aside at the next tick for a busy program, and then
  // waits a whole tick (4 ms at 250 Hz). This one covers a number change
  // (clear, cue, draw, flip: about a millisecond) with room to spare; the
  // default slice is shorter, about 1.5 ms on two cores.
  static constexpr unsigned kFlashSliceMs = 3;

  // service: not owned, may be null.
  explicit SystemScheduling(SchedulingChoice choice, RealtimeService* service = nullptr)
      : choice_(choice), service_(service) {}
  ~SystemScheduling() override { Drop(); }

  SchedulingGrant Raise() override;
  void Drop() override;

 private:
  bool RealtimeThroughService(int& priority);
  bool RealtimeDirectly(int& priority);
  bool HigherNice(int& nice);
  bool FlashSlice(int nice);

  SchedulingChoice choice_;
  RealtimeService* service_;
  bool raised_ = false;
  bool locked_ = false;
  bool flashSlice_ = false;
  int savedPolicy_ = 0;
  int savedPriority_ = 0;
  int savedNice_ = 0;
  std::optional<int> savedGroupNice_;  // the session group's, when it was raised too
};

}  // namespace kalvora
