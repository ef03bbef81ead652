// How late this machine wakes a sleeping real-time thread, as a compositor's
// repaint and frame timers are woken (the station's own flash loop spins its
// last millisecond and does not see most of it):
//
//   kalvora-wakeup-probe SPIKES_FILE
//
// One thread on each CPU (a virtual machine's CPUs stall one by one), each at
// round-robin 10 where allowed (as the private Weston runs), a timer every
// 10 ms until SIGTERM or SIGINT. Each wakeup later than 2 ms goes to
// SPIKES_FILE at once as "<due ms on CLOCK_MONOTONIC> <lateness ms> <cpu>";
// at the end one line of counts goes to stdout.
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> stop{false};

constexpr int64_t kPeriodNs = 10'000'000;
constexpr int64_t kSpikeNs = 2'000'000;
constexpr int64_t kHalfRefreshNs = 8'333'333;

int64_t Ns(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }
timespec At(int64_t ns) { return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)}; }

struct Probe {
  std::FILE* spikes = nullptr;
  std::mutex lock;  // of spikes and late
  std::vector<int64_t> late;
  bool realtime = true;

  void Run(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
    sched_param param{};
    param.sched_priority = 10;
    const bool rt = pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0;
    std::vector<int64_t> mine;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    int64_t due = Ns(now) + kPeriodNs;
    while (!stop) {
      const timespec at = At(due);
      if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) continue;
      clock_gettime(CLOCK_MONOTONIC, &now);
      const int64_t l = Ns(now) - due;
      mine.push_back(l);
      if (l > kSpikeNs) {
        std::lock_guard<std::mutex> g(lock);
        std::fprintf(spikes, "%.3f %.3f %d\n", static_cast<double>(due) / 1e6,
                     static_cast<double>(l) / 1e6, cpu);
        std::fflush(spikes);
      }
      // After a long stall the next due time is the next one still ahead.
      due += kPeriodNs * (1 + std::max<int64_t>(0, l / kPeriodNs));
    }
    std::lock_guard<std::mutex> g(lock);
    late.insert(late.end(), mine.begin(), mine.end());
    realtime = realtime && rt;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SPIKES_FILE\n", argv[0]);
    return 2;
  }
  Probe probe;
  probe.spikes = std::fopen(argv[1], "w");
  if (!probe.spikes) {
    std::perror(argv[1]);
    return 1;
  }
  // The threads take no signal; the main thread waits for it.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  mlockall(MCL_CURRENT | MCL_FUTURE);
  const int cpus = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  std::vector<std::thread> threads;
  for (int cpu = 0; cpu < cpus; ++cpu) threads.emplace_back([&probe, cpu] { probe.Run(cpu); });
  int signal = 0;
  sigwait(&signals, &signal);
  stop = true;
  for (std::thread& t : threads) t.join();
  std::fclose(probe.spikes);
  std::vector<int64_t>& late = probe.late;
  if (late.empty()) return 0;
  const size_t n = late.size();
  const long over2 = std::count_if(late.begin(), late.end(), [](int64_t l) { return l > kSpikeNs; });
  const long overHalf =
      std::count_if(late.begin(), late.end(), [](int64_t l) { return l > kHalfRefreshNs; });
  std::sort(late.begin(), late.end());
  std::printf(
      "wakeups of sleeping threads, one on each of %d CPUs, %zu: later than 2 ms %ld, later "
      "than half a refresh %ld, p50 %.3f p99 %.3f max %.3f ms, scheduling %s\n",
      cpus, n, over2, overHalf, static_cast<double>(late[n / 2]) / 1e6,
      static_cast<double>(late[std::min(n - 1, n * 99 / 100)]) / 1e6,
      static_cast<double>(late.back()) / 1e6, probe.realtime ? "realtime rr 10" : "normal");
  return 0;
}
