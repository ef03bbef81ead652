#pragma once
// The station's own copies in DATABACK: one snapshot a day at most, written
// when the station ends in order, and at start when the newest is more than a
// day old (for a PC that is switched off instead of closed); then the
// snapshots beyond the kept ones are deleted (SnapshotRetention.h).
#include <chrono>
#include <string>

#include "core/backup/SnapshotWriter.h"
#include "core/text/DateText.h"

namespace kalvora::backup {

// How long the store may be waited for at exit before the copy goes on without it.
inline constexpr std::chrono::milliseconds kDailyLockWait{500};

// Whether today has its copy already.
bool DailyBackupDone(const std::string& station, const LocalTime& now);
// Whether the start should make one: none today, and none of the last 24 hours.
bool StartBackupDue(const std::string& station, const LocalTime& now);

struct DailyBackupResult {
  bool written = false;  // false: today had its copy, or the copy failed (see snapshot)
  SnapshotOutcome snapshot;
  int removed = 0;  // snapshots deleted by the retention
};

// Today's copy, unless it is there already, and the retention.
DailyBackupResult RunDailyBackup(const std::string& station, const LocalTime& now);

// Seconds from a to b, both local times (the same time zone).
long long SecondsBetween(const LocalTime& a, const LocalTime& b);

}  // namespace kalvora::backup
