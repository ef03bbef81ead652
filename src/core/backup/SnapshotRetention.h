#pragma once
// Which snapshots a backup folder keeps: the daily ones, the newest snapshot
// of each of the 7 newest days that have one; and, of the days older than
// those, the weekly ones, the newest snapshot of each of the 8 newest ISO
// weeks (Monday to Sunday, numbered as ISO 8601 does). With a copy every day
// that is 15 snapshots, reaching back about two months. Every other snapshot
// is deleted, also an earlier one of a day that has a later one. Folders that
// are no whole snapshot (damaged, or being written) are left alone.
#include <string>
#include <vector>

#include "core/text/DateText.h"

namespace kalvora::backup {

inline constexpr int kDailyKept = 7;
inline constexpr int kWeeklyKept = 8;

// ISO 8601 week of a date: its year (of the week's Thursday) and number.
struct IsoWeek {
  int year = 0;
  int week = 0;
  bool operator==(const IsoWeek& o) const { return year == o.year && week == o.week; }
};
IsoWeek IsoWeekOf(const CalendarDate& date);

// The snapshot names (as SnapshotName gives them) to keep, among these.
std::vector<std::string> SnapshotsToKeep(std::vector<std::string> names);

// Deletes the snapshots of the folder that are not kept. Result: how many.
int ApplyRetention(const std::string& backupFolder);

}  // namespace kalvora::backup
