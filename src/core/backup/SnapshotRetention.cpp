#include "core/backup/SnapshotRetention.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/backup/SnapshotFolders.h"
#include "core/platform/FileSystem.h"

namespace kalvora::backup {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return {y, m, d};
}

}  // namespace

IsoWeek IsoWeekOf(const CalendarDate& date) {
  const long days = DaysFromCivil(date.year, date.month, date.day);
  const long weekday =
      ((days % 7) + 7 + 3) % 7;  // Monday 0 ... Sunday 6 (1970-01-01 was a Thursday)
  const CalendarDate thursday = CivilFromDays(days - weekday + 3);
  const long firstDay = DaysFromCivil(thursday.year, 1, 1);
  return {thursday.year, static_cast<int>((days - weekday + 3 - firstDay) / 7 + 1)};
}

std::vector<std::string> SnapshotsToKeep(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  // The newest snapshot of each day, newest day first.
  std::vector<std::pair<CalendarDate, std::string>> days;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    CalendarDate date;
    if (!ParseSnapshotName(*it, date)) continue;
    if (!days.empty() && DateKey(days.back().first) == DateKey(date)) continue;
    days.emplace_back(date, *it);
  }
  std::vector<std::string> keep;
  std::vector<IsoWeek> weeks;
  for (size_t i = 0; i < days.size(); ++i) {
    if (i < static_cast<size_t>(kDailyKept)) {
      keep.push_back(days[i].second);
      continue;
    }
    const IsoWeek week = IsoWeekOf(days[i].first);
    if (std::find(weeks.begin(), weeks.end(), week) != weeks.end()) continue;
    if (weeks.size() == static_cast<size_t>(kWeeklyKept)) break;
    weeks.push_back(week);
    keep.push_back(days[i].second);
  }
  std::sort(keep.begin(), keep.end());
  return keep;
}

int ApplyRetention(const std::string& backupFolder) {
  std::vector<std::string> names;
  for (const SnapshotInfo& snapshot : ListSnapshots(backupFolder)) names.push_back(snapshot.name);
  const std::vector<std::string> keep = SnapshotsToKeep(names);
  const std::set<std::string> kept(keep.begin(), keep.end());
  int removed = 0;
  for (const std::string& name : names) {
    if (kept.count(name)) continue;
    std::error_code ec;
    std::filesystem::remove_all(fs::Join(backupFolder, name), ec);
    if (!ec) ++removed;
  }
  return removed;
}

}  // namespace kalvora::backup
