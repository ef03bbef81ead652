/*
 * Converts between calendar dates, day numbers and minutes, so that stamps can be compared and
 * spaced by plain subtraction. DayNumber and DateOfDay are inverses of each other and share the
 * same March-based year and 400-year eras.
 */
#include "core/progress/CivilTime.h"

#include <cstdio>

namespace kalvora {
namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Floor division, so that dates before 1970 and month steps backwards work too.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Days from civil (Howard Hinnant's algorithm): years counted from March so
// that the leap day ends the year.
long long DayNumber(const CalendarDate& date) {
  const long long y = date.year - (date.month <= 2 ? 1 : 0);
  const long long era = FloorDiv(y, 400);
  const long long yoe = y - era * 400;
  const long long mp = (date.month + 9) % 12;
  // Days before the month, counted from March: mp 0 gives 0, April 31, May 61.
  const long long doy = (153 * mp + 2) / 5 + date.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The offset makes 1970-01-01 day 0: era 4 × 146097 + doe 135080 = 719468.
  return era * 146097 + doe - 719468;
}

CalendarDate DateOfDay(long long day) {
  const long long z = day + 719468;
  const long long era = FloorDiv(z, 146097);
  const long long doe = z - era * 146097;
  // The corrections take out the leap days, so that the last day of a 4-year or 400-year cycle
  // does not spill into the next year.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

bool IsValidDate(const CalendarDate& d) {
  // The month is checked before DaysInMonth uses it as an index.
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

bool ParseStampMinute(const std::string& stamp, long long& minute, CalendarDate& date) {
  CalendarDate d;
  int hour = 0, min = 0;
  // %d skips the padding blanks of "2024. 5.10"; minute and date stay untouched on failure.
  if (std::sscanf(stamp.c_str(), "%d.%d.%d %d:%d", &d.year, &d.month, &d.day, &hour, &min) != 5 ||
      !IsValidDate(d) || hour < 0 || hour > 23 || min < 0 || min > 59) {
    return false;
  }
  date = d;
  minute = MinuteOfDay(d) + hour * 60 + min;
  return true;
}

CalendarDate YearEarlier(const CalendarDate& date) {
  CalendarDate d{date.year - 1, date.month, date.day};
  if (d.month == 2 && d.day == 29 && !IsLeapYear(d.year)) d.day = 28;
  return d;
}

CalendarDate MonthStart(const CalendarDate& date, int months) {
  // Months on one count: January 2024 with months = -1 gives 24287, which is 2023 remainder 11, so
  // December 2023.
  const long long index = static_cast<long long>(date.year) * 12 + (date.month - 1) + months;
  return {static_cast<int>(FloorDiv(index, 12)), static_cast<int>(index - FloorDiv(index, 12) * 12) + 1,
          1};
}

}  // namespace kalvora
