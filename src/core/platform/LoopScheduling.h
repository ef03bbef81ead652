#pragma once
// The scheduling the exam loop asks for while a flash runs: a busy PC must not
// hold back a number's change. Raised when the flash begins, dropped when it
// ends; what was granted goes into the timing trace.
#include <string>

namespace kalvora {

struct SchedulingGrant {
  enum Kind {
    kNormal,           // nothing better was allowed
    kRealtimeService,  // round-robin real time through the desktop's real-time service
    kRealtime,         // round-robin real time set directly (root, or an rtprio limit)
    kNice,             // a higher nice level
  };
  Kind kind = kNormal;
  int priority = 0;  // real-time priority, or the nice level
  bool memoryLocked = false;
  unsigned sliceMs = 0;  // the fair scheduler's slice set with the nice level; 0: the default
  bool operator==(const SchedulingGrant&) const = default;
};

// "realtime-service rr 10, memory locked", "nice -20, slice 3 ms",
// "normal nice 0".
std::string SchedulingText(const SchedulingGrant& grant);

class LoopScheduling {
 public:
  virtual ~LoopScheduling() = default;
  // For the calling thread, until Drop.
  virtual SchedulingGrant Raise() = 0;
  virtual void Drop() = 0;
};

// Leaves the scheduling alone.
class NullLoopScheduling : public LoopScheduling {
 public:
  SchedulingGrant Raise() override { return {}; }
  void Drop() override {}
};

}  // namespace kalvora
