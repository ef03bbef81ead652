// The flash's scheduling on this machine: whatever it may get, it gets it for
// the flash only and gives it back afterwards.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/platform/SystemScheduling.h"

namespace kalvora {
namespace {

// A snapshot of the calling thread's scheduling. The defaulted comparison covers all four fields,
// so one equality shows whether Drop put everything back.
struct ThreadState {
  int policy = 0;
  int nice = 0;
  std::string group;  // the session group's line, nice level included
  long slice = -1;    // ns; -1 where the kernel does not show it
  bool operator==(const ThreadState&) const = default;
};

void PrintTo(const ThreadState& s, std::ostream* out) {
  *out << "policy " << s.policy << ", nice " << s.nice << ", slice " << s.slice << ", group "
       << s.group;
}

// Gives an empty string when the file cannot be opened or is empty, which callers take as "not
// available". Otherwise the line keeps its newline, and at most 127 characters are read.
std::string FirstLine(const char* path) {
  std::string line;
  if (std::FILE* f = std::fopen(path, "r")) {
    char text[128] = {};
    if (std::fgets(text, sizeof text, f)) line = text;
    std::fclose(f);
  }
  return line;
}

// The "se.slice : N" line of the scheduler's debug view.
long Slice() {
  long slice = -1;
  if (std::FILE* f = std::fopen("/proc/thread-self/sched", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      // White space in the format matches any run of blanks, so the column padding of the debug
      // view does not matter. Without a match the slice stays -1.
      if (std::sscanf(line, "se.slice : %ld", &slice) == 1) break;
    }
    std::fclose(f);
  }
  return slice;
}

ThreadState Current() {
  // The kernel reports the reset-on-fork flag within the policy number, so it is masked out; with
  // it left in, a round-robin thread would not compare equal to SCHED_RR. The nice level is asked
  // for by thread id because Linux keeps it per thread.
  return {sched_getscheduler(0) & ~SCHED_RESET_ON_FORK,
          getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))),
          FirstLine("/proc/self/autogroup"), Slice()};
}

TEST(SystemScheduling, GrantsWhatTheThreadReallyGetsAndGivesItBack) {
  struct Case {
    SchedulingChoice choice;
    std::vector<SchedulingGrant::Kind> allowed;
  };
  // What a machine grants depends on its rights and limits, so each choice lists acceptable
  // outcomes. The switch below then holds the thread to whichever grant was reported.
  const Case cases[] = {
      {SchedulingChoice::kBest,
       {SchedulingGrant::kRealtime, SchedulingGrant::kNice, SchedulingGrant::kNormal}},
      {SchedulingChoice::kNiceOnly, {SchedulingGrant::kNice, SchedulingGrant::kNormal}},
      {SchedulingChoice::kNone, {SchedulingGrant::kNormal}},
  };
  for (const Case& c : cases) {
    // Taken before the scheduling object exists, so a change made by its constructor would also
    // show up in the comparison after Drop.
    const ThreadState before = Current();
    SystemScheduling scheduling(c.choice);
    const SchedulingGrant grant = scheduling.Raise();
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), grant.kind), c.allowed.end())
        << SchedulingText(grant);
    const ThreadState during = Current();
    switch (grant.kind) {
      case SchedulingGrant::kRealtime:
        EXPECT_EQ(during.policy, SCHED_RR);
        EXPECT_EQ(grant.priority, SystemScheduling::kRealtimePriority);
        break;
      case SchedulingGrant::kNice:
        EXPECT_EQ(during.nice, grant.priority);
        // A lower nice value means more processor time, so a nice grant must lie strictly below
        // the starting level.
        EXPECT_LT(grant.priority, before.nice);
        if (!before.group.empty()) {
          EXPECT_NE(during.group.find(" nice " + std::to_string(grant.priority)), std::string::npos)
              << "the session's group is raised with the thread: " << during.group;
        }
        // Checked only if a slice was granted and the kernel shows it. The debug view counts
        // nanoseconds: a slice of 3 ms would read 3000000.
        if (grant.sliceMs != 0 && during.slice != -1) {
          EXPECT_EQ(during.slice, SystemScheduling::kFlashSliceMs * 1000000L);
        }
        break;
      default:
        EXPECT_EQ(during.policy, before.policy);
        EXPECT_EQ(during.nice, before.nice);
        // A normal grant carries the thread's untouched nice level as its priority.
        EXPECT_EQ(grant.priority, before.nice);
        break;
    }
    scheduling.Drop();
    EXPECT_EQ(Current(), before) << SchedulingText(grant);
  }
}

// A real-time service that grants what it is asked within its bounds.
class FakeService : public RealtimeService {
 public:
  int maxPriority = 20;
  std::vector<int> asked;
  int MaxRealtimePriority() override { return maxPriority; }
  int MinNiceLevel() override { return -15; }
  bool MakeThreadRealtime(uint64_t thread, int priority) override {
    // The service must be given the kernel's id of the thread that calls Raise; the fake runs on
    // that same thread, so it can compare directly.
    EXPECT_EQ(thread, static_cast<uint64_t>(syscall(SYS_gettid)));
    asked.push_back(priority);
    // Reports success without changing the thread, so the tests using this fake check the grant
    // and the request, not the thread's policy.
    return true;
  }
  bool MakeThreadHighPriority(uint64_t, int) override { return false; }
};

TEST(SystemScheduling, TheServiceComesFirstWithinItsBounds) {
  // One bound of 20 and one of 5: the request must be the smaller of the service's bound and the
  // flash's own priority.
  for (int most : {20, 5}) {
    FakeService service;
    service.maxPriority = most;
    SystemScheduling scheduling(SchedulingChoice::kBest, &service);
    const SchedulingGrant grant = scheduling.Raise();
    scheduling.Drop();
    const int expected = std::min(most, SystemScheduling::kRealtimePriority);
    EXPECT_EQ(grant.kind, SchedulingGrant::kRealtimeService);
    EXPECT_EQ(grant.priority, expected);
    EXPECT_EQ(service.asked, std::vector<int>{expected});
    // The service wants a bound on real-time running.
    rlimit limit{};
    // This limit is in microseconds, so 200000 is 200 ms. It is read after Drop, so the bound is
    // expected to outlast the grant.
    ASSERT_EQ(getrlimit(RLIMIT_RTTIME, &limit), 0);
    EXPECT_LE(limit.rlim_max, 200000u);
  }
  // Only the nice fallback: the service is not asked for real time.
  FakeService service;
  SystemScheduling niceOnly(SchedulingChoice::kNiceOnly, &service);
  // The fake refuses high priority too, so the result may be a nice level the thread got by itself
  // or a normal grant; only the service's real time is ruled out.
  EXPECT_NE(niceOnly.Raise().kind, SchedulingGrant::kRealtimeService);
  EXPECT_TRUE(service.asked.empty());
}

TEST(SystemScheduling, TextsForTheTrace) {
  EXPECT_EQ(SchedulingText({SchedulingGrant::kRealtimeService, 10, true}),
            "realtime-service rr 10, memory locked");
  EXPECT_EQ(SchedulingText({SchedulingGrant::kRealtime, 10, false}), "realtime rr 10");
  EXPECT_EQ(SchedulingText({SchedulingGrant::kNice, -20, true}), "nice -20, memory locked");
  // The fourth field is the slice in milliseconds; left at its default, as in the line above, it
  // is omitted from the text.
  EXPECT_EQ(SchedulingText({SchedulingGrant::kNice, -20, true, 3}),
            "nice -20, slice 3 ms, memory locked");
  EXPECT_EQ(SchedulingText({}), "normal nice 0");
}

}  // namespace
}  // namespace kalvora
