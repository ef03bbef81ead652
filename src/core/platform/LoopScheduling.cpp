/*
 * Builds one line of text from a grant: the kind and its priority or nice level first, then the
 * slice and the memory lock, each added just when it was granted.
 */
#include "core/platform/LoopScheduling.h"

#include <cstdio>

namespace kalvora {

std::string SchedulingText(const SchedulingGrant& grant) {
  char text[96];
  switch (grant.kind) {
    case SchedulingGrant::kRealtimeService:
      std::snprintf(text, sizeof text, "realtime-service rr %d", grant.priority);
      break;
    case SchedulingGrant::kRealtime:
      std::snprintf(text, sizeof text, "realtime rr %d", grant.priority);
      break;
    case SchedulingGrant::kNice:
      std::snprintf(text, sizeof text, "nice %d", grant.priority);
      break;
    case SchedulingGrant::kNormal:
      std::snprintf(text, sizeof text, "normal nice %d", grant.priority);
      break;
  }
  std::string result = text;
  // A slice of 0 stays unmentioned, so a nice grant of -20 without one reads "nice -20".
  if (grant.sliceMs != 0) result += ", slice " + std::to_string(grant.sliceMs) + " ms";
  if (grant.memoryLocked) result += ", memory locked";
  return result;
}

}  // namespace kalvora
