#pragma once
// What the kernel counts about waiting: the calling thread's time on the run
// queue (runnable, but no processor of this machine free for it), and on a
// virtual machine the time the host took from all virtual processors.
#include <unistd.h>

#include <cstdio>

namespace kalvora {

// Milliseconds the calling thread has waited on the run queue so far.
inline double RunQueueWaitMs() {
  double ms = 0;
  if (std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
    unsigned long long running = 0, waiting = 0;
    if (std::fscanf(f, "%llu %llu", &running, &waiting) == 2) ms = waiting / 1e6;
    std::fclose(f);
  }
  return ms;
}

// The host's steal over all processors so far, in seconds (0 on a real PC).
inline double HostStealSeconds() {
  std::FILE* f = std::fopen("/proc/stat", "r");
  if (!f) return 0;
  unsigned long long v[8] = {};
  const int read = std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1],
                               &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
  std::fclose(f);
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  return read == 8 && ticksPerSecond > 0 ? static_cast<double>(v[7]) / ticksPerSecond : 0;
}

}  // namespace kalvora
