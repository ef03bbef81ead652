#pragma once
// The snapshot folders of a backup folder (DATABACK, or a folder on a stick):
// "YYYYMMDD" for the day's copy and "YYYYMMDD-hhmmss" for a further one made
// the same day. A snapshot is written under a hidden temporary name and takes
// its own name only once it is complete, so a folder of that name without a
// manifest that matches itself is damaged and never counts.
#include <optional>
#include <string>
#include <vector>

#include "core/backup/SnapshotManifest.h"
#include "core/text/DateText.h"

namespace kalvora::backup {

struct SnapshotInfo {
  std::string name;
  std::string path;
  CalendarDate date;
  Manifest manifest;
};

// "YYYYMMDD" or, with the time, "YYYYMMDD-hhmmss".
std::string SnapshotName(const LocalTime& time, bool withTime);
// The date of a snapshot name; false for any other name.
bool ParseSnapshotName(const std::string& name, CalendarDate& date);

// The snapshots whose manifest is whole, oldest first (by name).
std::vector<SnapshotInfo> ListSnapshots(const std::string& backupFolder);
// The newest of them.
std::optional<SnapshotInfo> NewestSnapshot(const std::string& backupFolder);
// Whether a snapshot of that day is there.
bool HasSnapshotOf(const std::string& backupFolder, const CalendarDate& day);

// The temporary name a writer of this process uses: ".snapshot-<host>@<pid>-<n>.tmp".
std::string SnapshotTempName();
bool IsSnapshotTempName(const std::string& name);
// Removes the temporary folders of writers that are gone (a process of this
// PC that no longer runs, or anything older than a day). Result: how many.
int RemoveAbandonedSnapshotTemps(const std::string& backupFolder);

}  // namespace kalvora::backup
