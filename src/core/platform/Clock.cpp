/*
 * Reads CLOCK_MONOTONIC and turns both kinds of wait into an absolute end time for one shared
 * sleep loop, so a delay before the sleep starts does not lengthen it.
 */
#include "core/platform/Clock.h"

#include <errno.h>
#include <time.h>

namespace kalvora {

namespace {

uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void SleepUntil(const timespec& until) {
  // To an absolute time on the same clock: a signal that interrupts the sleep
  // cannot stretch it.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace

uint32_t MonotonicClock::NowMs() {
  return static_cast<uint32_t>(MonotonicMs());
}

uint64_t MonotonicClock::NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void MonotonicClock::WaitUntilMs(uint32_t due) {
  const uint64_t now = MonotonicMs();
  // The signed difference survives the 32-bit wrap: now 0xFFFFFFF0 and due 0x10 leave 32 ms, while
  // a time just passed comes out negative.
  const int32_t left = static_cast<int32_t>(due - static_cast<uint32_t>(now));
  if (left <= 0) return;
  const uint64_t until = now + static_cast<uint64_t>(left);
  SleepUntil({static_cast<time_t>(until / 1000), static_cast<long>(until % 1000) * 1000000L});
}

void MonotonicClock::WaitMs(uint32_t ms) {
  timespec until{};
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += static_cast<time_t>(ms / 1000);
  until.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  // One carry is enough, as both parts are under a second: 700 ms plus 500 ms gives one second and
  // 200 ms.
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  SleepUntil(until);
}

}  // namespace kalvora
