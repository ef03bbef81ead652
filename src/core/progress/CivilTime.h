#pragma once
// Calendar arithmetic for the progress chart: the book's stamps as minutes on
// one time line, day counts between dates and the month steps of its axis.
#include <string>

#include "core/text/DateText.h"

namespace kalvora {

// Days since 1970-01-01 of the proleptic Gregorian calendar.
long long DayNumber(const CalendarDate& date);
CalendarDate DateOfDay(long long day);

constexpr long long kMinutesPerDay = 24 * 60;
inline long long MinuteOfDay(const CalendarDate& date) { return DayNumber(date) * kMinutesPerDay; }

bool IsValidDate(const CalendarDate& date);

// A record-book stamp "%4d.%2d.%2d %2d:%2d" as minutes on the time line;
// false for anything that is not a real date and time.
bool ParseStampMinute(const std::string& stamp, long long& minute, CalendarDate& date);

// The same day a year earlier; 29 February gives 28 February.
CalendarDate YearEarlier(const CalendarDate& date);

// The first day of the month `months` months after the month of `date` (may be negative).
CalendarDate MonthStart(const CalendarDate& date, int months = 0);

}  // namespace kalvora
