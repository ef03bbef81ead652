#pragma once
// The desktop's real-time service (RealtimeKit, on the system D-Bus): it grants
// real-time scheduling to an unprivileged thread, as it does for audio servers.
#include <optional>

#include "core/platform/SystemScheduling.h"

namespace kalvora {

class RealtimeKit : public RealtimeService {
 public:
  int MaxRealtimePriority() override;
  int MinNiceLevel() override;
  bool MakeThreadRealtime(uint64_t thread, int priority) override;
  bool MakeThreadHighPriority(uint64_t thread, int niceLevel) override;

 private:
  // A property of the service; none when it does not answer.
  std::optional<int> Property(const char* name);

  // The service's bounds, asked once: a PC without it costs one failed look-up.
  std::optional<int> maxPriority_, minNice_;
  bool asked_ = false;
};

}  // namespace kalvora
