#pragma once
// Dates and time stamps as the station writes them: month, day, hour and
// minute padded with a blank, so that the 16-character stamps sort by time.
#include <string>

namespace kalvora {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::string FormatDate(int year, int month, int day);                      // "%4d.%2d.%2d"
std::string FormatStamp(int year, int month, int day, int hour, int min);  // "%4d.%2d.%2d %2d:%2d"
std::string FormatFileStamp(const LocalTime& t);  // "%04d%02d%02d%02d%02d%02d"

// Reads "%d.%d.%d" (blanks allowed before each number); false when it does not parse.
bool ParseDate(const std::string& text, CalendarDate& date);

// year·10000 + month·100 + day, the key in which date ranges are compared.
constexpr int DateKey(const CalendarDate& d) {
  return d.year * 10000 + d.month * 100 + d.day;
}

// A year typed below 1000 is a 平成 year.
constexpr int WesternYear(int typedYear) {
  return typedYear < 1000 ? typedYear + 1988 : typedYear;
}

LocalTime CurrentLocalTime();

}  // namespace kalvora
