#include "core/platform/SystemScheduling.h"

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kalvora {
namespace {

// A real-time thread must not run this long without sleeping: the kernel warns
// with SIGXCPU at the soft limit (the handler steps down to normal) and ends
// the process at the hard one. The service asks for such a limit.
constexpr rlim_t kRealtimeSoftLimitUs = 150000;
constexpr rlim_t kRealtimeHardLimitUs = 200000;

uint64_t ThreadId() {
  return static_cast<uint64_t>(syscall(SYS_gettid));
}

// The thread the flash runs on; the signal may arrive on another one.
volatile sig_atomic_t flashThread = 0;

void StepDownOnCpuLimit(int) {
  sched_param normal{};
  sched_setscheduler(static_cast<pid_t>(flashThread), SCHED_OTHER, &normal);  // async-signal-safe
}

bool LimitRealtimeRun() {
  rlimit limit{};
  if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
  if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > kRealtimeHardLimitUs) {
    limit.rlim_max = kRealtimeHardLimitUs;
  }
  limit.rlim_cur = std::min(kRealtimeSoftLimitUs, limit.rlim_max);
  if (setrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
  flashThread = static_cast<sig_atomic_t>(ThreadId());
  struct sigaction action {};
  action.sa_handler = StepDownOnCpuLimit;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGXCPU, &action, nullptr) == 0;
}

// With automatic grouping the scheduler shares the processor between sessions
// first: a nice level counts only inside the station's session, and busy
// programs of other sessions (a scan, an update) would not notice it. The
// session's group has a nice level of its own, within the same limits.
constexpr const char* kAutogroupFile = "/proc/self/autogroup";

std::optional<int> AutogroupNice() {
  std::FILE* f = std::fopen(kAutogroupFile, "r");
  if (!f) return std::nullopt;
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  const char* at = read ? std::strstr(line, " nice ") : nullptr;
  if (!at) return std::nullopt;
  return std::atoi(at + 6);
}

bool SetAutogroupNice(int nice) {
  std::FILE* f = std::fopen(kAutogroupFile, "w");
  if (!f) return false;
  const bool written = std::fprintf(f, "%d", nice) > 0;
  return std::fclose(f) == 0 && written;
}

// The kernel's struct sched_attr as first published; glibc has no wrapper.
struct FairAttributes {
  uint32_t size = sizeof(FairAttributes);
  uint32_t policy = SCHED_OTHER;
  uint64_t flags = 0;
  int32_t nice = 0;
  uint32_t priority = 0;
  uint64_t runtime = 0;  // for a fair thread: its slice, 0 for the default one
  uint64_t deadline = 0;
  uint64_t period = 0;
};

// The kernel skips a call that changes nothing it compares, and a slice of 0
// is not compared: the way back to the default slice changes the nice level
// in the same call.
bool SetFairSlice(int nice, uint64_t sliceNs) {
  FairAttributes attributes;
  attributes.nice = nice;
  attributes.runtime = sliceNs;
  return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

}  // namespace

SchedulingChoice SchedulingChoiceFromEnvironment() {
  const char* value = std::getenv(kSchedulingVariable);
  if (value && std::strcmp(value, "nice") == 0) return SchedulingChoice::kNiceOnly;
  if (value && std::strcmp(value, "none") == 0) return SchedulingChoice::kNone;
  return SchedulingChoice::kBest;
}

bool SystemScheduling::RealtimeThroughService(int& priority) {
  if (!service_) return false;
  const int most = service_->MaxRealtimePriority();
  if (most <= 0 || !LimitRealtimeRun()) return false;
  priority = std::min(kRealtimePriority, most);
  return service_->MakeThreadRealtime(ThreadId(), priority);
}

bool SystemScheduling::RealtimeDirectly(int& priority) {
  priority = kRealtimePriority;
  rlimit limit{};
  if (geteuid() != 0 && getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    priority = std::min<int>(priority, static_cast<int>(limit.rlim_cur));
  }
  if (priority <= 0) return false;
  sched_param param{};
  param.sched_priority = priority;
  // Children the station starts run normally.
  return sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
}

bool SystemScheduling::HigherNice(int& nice) {
  // RLIMIT_NICE allows down to 20 − limit; root may go to −20.
  int lowest = -20;
  rlimit limit{};
  if (geteuid() != 0 && getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    lowest = std::max(-20, 20 - static_cast<int>(limit.rlim_cur));
  }
  const id_t thread = static_cast<id_t>(ThreadId());
  if (lowest < savedNice_ && setpriority(PRIO_PROCESS, thread, lowest) == 0) {
    nice = lowest;
    savedGroupNice_ = AutogroupNice();
    if (savedGroupNice_ && !(lowest < *savedGroupNice_ && SetAutogroupNice(lowest))) {
      savedGroupNice_.reset();
    }
    return true;
  }
  if (service_) {
    const int serviceLowest = service_->MinNiceLevel();
    if (serviceLowest < savedNice_ && service_->MakeThreadHighPriority(ThreadId(), serviceLowest)) {
      nice = serviceLowest;
      return true;
    }
  }
  return false;
}

bool SystemScheduling::FlashSlice(int nice) {
  flashSlice_ = (savedPolicy_ & ~SCHED_RESET_ON_FORK) == SCHED_OTHER &&
                SetFairSlice(nice, kFlashSliceMs * 1000000ull);
  return flashSlice_;
}

SchedulingGrant SystemScheduling::Raise() {
  if (raised_) Drop();
  SchedulingGrant grant;
  errno = 0;
  savedNice_ = getpriority(PRIO_PROCESS, static_cast<id_t>(ThreadId()));
  if (errno != 0) savedNice_ = 0;
  grant.priority = savedNice_;
  if (choice_ == SchedulingChoice::kNone) return grant;
  savedPolicy_ = sched_getscheduler(0);
  sched_param param{};
  sched_getparam(0, &param);
  savedPriority_ = param.sched_priority;
  raised_ = true;

  int priority = 0;
  if (choice_ == SchedulingChoice::kBest && RealtimeThroughService(priority)) {
    grant = {SchedulingGrant::kRealtimeService, priority};
  } else if (choice_ == SchedulingChoice::kBest && RealtimeDirectly(priority)) {
    grant = {SchedulingGrant::kRealtime, priority};
  } else if (HigherNice(priority)) {
    grant = {SchedulingGrant::kNice, priority};
    if (FlashSlice(priority)) grant.sliceMs = kFlashSliceMs;
  }
  // Only what is resident now: locking future mappings could make later
  // allocations fail under a small RLIMIT_MEMLOCK.
  locked_ = mlockall(MCL_CURRENT | MCL_ONFAULT) == 0;
  grant.memoryLocked = locked_;
  return grant;
}

void SystemScheduling::Drop() {
  if (!raised_) return;
  raised_ = false;
  if (locked_) munlockall();
  locked_ = false;
  // Back to the default slice, and the nice level with it.
  if (flashSlice_) SetFairSlice(savedNice_, 0);
  flashSlice_ = false;
  sched_param param{};
  param.sched_priority = savedPriority_;
  // Without privileges the reset-on-fork flag of the real-time grant cannot
  // be cleared; keep it then (it only matters to children).
  if (sched_setscheduler(0, savedPolicy_, &param) != 0)
    sched_setscheduler(0, savedPolicy_ | SCHED_RESET_ON_FORK, &param);
  // Going back up in nice is always allowed.
  setpriority(PRIO_PROCESS, static_cast<id_t>(ThreadId()), savedNice_);
  if (savedGroupNice_) SetAutogroupNice(*savedGroupNice_);
  savedGroupNice_.reset();
}

}  // namespace kalvora
