#pragma once
// A local time on day n counted from 2027-01-01 (a Friday), for the tests and
// benchmarks that step a station through school days.
#include <ctime>

#include "core/text/DateText.h"

namespace kalvora::test {

inline LocalTime CalendarDay(int n, int hour = 17, int minute = 0) {
  std::tm tm{};
  tm.tm_year = 127;
  tm.tm_mday = 1 + n;
  tm.tm_hour = 12;
  const time_t t = timegm(&tm);
  gmtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, hour, minute, 0};
}

}  // namespace kalvora::test
