#include "core/backup/DailyBackup.h"

#include <ctime>

#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotRetention.h"
#include "core/backup/StationDataFiles.h"
#include "core/platform/FileSystem.h"
#include "core/store/StoreFiles.h"

namespace kalvora::backup {
namespace {

constexpr long long kDaySeconds = 24 * 60 * 60;

long long Seconds(const LocalTime& t) {
  // As UTC: both times are in the same zone, only their difference counts.
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<long long>(timegm(&tm));
}

}  // namespace

long long SecondsBetween(const LocalTime& a, const LocalTime& b) {
  return Seconds(b) - Seconds(a);
}

bool DailyBackupDone(const std::string& station, const LocalTime& now) {
  return HasSnapshotOf(StationBackupFolder(station), {now.year, now.month, now.day});
}

bool StartBackupDue(const std::string& station, const LocalTime& now) {
  std::optional<SnapshotInfo> newest = NewestSnapshot(StationBackupFolder(station));
  if (!newest) return true;
  return !DailyBackupDone(station, now) &&
         SecondsBetween(newest->manifest.created, now) > kDaySeconds;
}

DailyBackupResult RunDailyBackup(const std::string& station, const LocalTime& now) {
  DailyBackupResult result;
  const std::string folder = StationBackupFolder(station);
  if (!fs::MakeDirectories(folder)) {
    result.snapshot.fault = SnapshotFault::kNoDestination;
    result.snapshot.detail = folder;
    return result;
  }
  if (DailyBackupDone(station, now)) return result;
  const std::string lock =
      fs::Join(fs::Join(station, store_files::kTempFolder), store_files::kStoreLock);
  result.snapshot = WriteSnapshot({station, folder, now, lock, kDailyLockWait});
  result.written = result.snapshot.ok();
  if (result.written) result.removed = ApplyRetention(folder);
  return result;
}

}  // namespace kalvora::backup
