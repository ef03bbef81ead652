// How late this machine wakes a sleeping real-time thread, as a compositor's
// repaint and frame timers are woken (the station's own flash loop spins its
// last millisecond and does not see most of it):
//
//   kalvora-wakeup-probe SPIKES_FILE
//
// Round-robin 10 where allowed (as the private Weston runs), a timer every
// 10 ms until SIGTERM or SIGINT. Each wakeup later than 2 ms goes to
// SPIKES_FILE at once as "<due ms on CLOCK_MONOTONIC> <lateness ms>"; at the
// end one line of counts goes to stdout.
#include <sched.h>
#include <sys/mman.h>
#include <time.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

volatile std::sig_atomic_t stop = 0;
void Stop(int) { stop = 1; }

constexpr int64_t kPeriodNs = 10'000'000;
constexpr int64_t kSpikeNs = 2'000'000;
constexpr int64_t kHalfRefreshNs = 8'333'333;

int64_t Ns(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }
timespec At(int64_t ns) { return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SPIKES_FILE\n", argv[0]);
    return 2;
  }
  std::FILE* spikes = std::fopen(argv[1], "w");
  if (!spikes) {
    std::perror(argv[1]);
    return 1;
  }
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  sched_param param{};
  param.sched_priority = 10;
  const bool realtime = sched_setscheduler(0, SCHED_RR, &param) == 0;
  mlockall(MCL_CURRENT | MCL_FUTURE);

  std::vector<int64_t> late;
  late.reserve(1 << 20);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  int64_t due = Ns(now) + kPeriodNs;
  while (!stop) {
    const timespec at = At(due);
    if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) continue;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t l = Ns(now) - due;
    late.push_back(l);
    if (l > kSpikeNs) {
      std::fprintf(spikes, "%.3f %.3f\n", static_cast<double>(due) / 1e6, static_cast<double>(l) / 1e6);
      std::fflush(spikes);
    }
    // After a long stall the next due time is the next one still ahead.
    due += kPeriodNs * (1 + std::max<int64_t>(0, l / kPeriodNs));
  }
  std::fclose(spikes);
  if (late.empty()) return 0;
  const size_t n = late.size();
  const long over2 = std::count_if(late.begin(), late.end(), [](int64_t l) { return l > kSpikeNs; });
  const long overHalf =
      std::count_if(late.begin(), late.end(), [](int64_t l) { return l > kHalfRefreshNs; });
  std::sort(late.begin(), late.end());
  std::printf(
      "wakeups of a sleeping thread %zu: later than 2 ms %ld, later than half a refresh %ld, "
      "p50 %.3f p99 %.3f max %.3f ms, scheduling %s\n",
      n, over2, overHalf, static_cast<double>(late[n / 2]) / 1e6,
      static_cast<double>(late[std::min(n - 1, n * 99 / 100)]) / 1e6,
      static_cast<double>(late.back()) / 1e6, realtime ? "realtime rr 10" : "normal");
  return 0;
}
