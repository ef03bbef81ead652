/*
 * Writes and reads date and time texts through snprintf and sscanf; the format widths are
 * minimums, and the buffers have room for full-length ints.
 */
#include "core/text/DateText.h"

#include <cstdio>
#include <ctime>

namespace kalvora {

std::string FormatDate(int year, int month, int day) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%4d.%2d.%2d", year, month, day);
  return buf;
}

std::string FormatStamp(int year, int month, int day, int hour, int min) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%4d.%2d.%2d %2d:%2d", year, month, day, hour, min);
  return buf;
}

std::string FormatFileStamp(const LocalTime& t) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

bool ParseDate(const std::string& text, CalendarDate& date) {
  // Filled first, so that date keeps its value on failure. Ranges are not checked: "2024.13.40"
  // parses.
  CalendarDate d;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &d.year, &d.month, &d.day) != 3) return false;
  date = d;
  return true;
}

LocalTime CurrentLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace kalvora
