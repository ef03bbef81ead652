/*
 * Runs the daily copy on a worker thread at start and on the caller's thread at exit; AtExit joins
 * the worker first, so the two copies do not overlap.
 */
#include "ui/app/StationBackups.h"

#include <cstdio>

#include "core/backup/BackupTexts.h"
#include "core/backup/DailyBackup.h"

namespace kalvora {
namespace {

void RunCopy(const std::string& station) {
  const backup::DailyBackupResult result = backup::RunDailyBackup(station, CurrentLocalTime());
  if (result.snapshot.ok()) return;
  std::fprintf(stderr, "kalvora: no backup copy in DATABACK: %s (%s)\n",
               backup::FaultText(result.snapshot.fault).c_str(), result.snapshot.detail.c_str());
}

}  // namespace

StationBackups::~StationBackups() {
  WaitForStartCopy();
}

void StationBackups::AtStart() {
  // An unjoined thread stays joinable even when its copy is done, and assigning over it would end
  // the program.
  if (startCopy_.joinable() || !backup::StartBackupDue(station_, CurrentLocalTime())) return;
  startCopy_ = std::thread(RunCopy, station_);
}

void StationBackups::AtExit() {
  WaitForStartCopy();
  RunCopy(station_);
}

void StationBackups::WaitForStartCopy() {
  if (startCopy_.joinable()) startCopy_.join();
}

}  // namespace kalvora
