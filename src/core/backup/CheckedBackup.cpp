#include "core/backup/CheckedBackup.h"

#include <filesystem>

#include "core/backup/SnapshotRetention.h"

namespace kalvora::backup {

CheckedBackupResult WriteCheckedSnapshot(const SnapshotRequest& request) {
  CheckedBackupResult result;
  result.snapshot = WriteSnapshot(request);
  if (!result.snapshot.ok()) return result;
  result.readBack = VerifySnapshot(result.snapshot.folder, {true});
  if (!result.readBack.ok()) {
    std::error_code ec;
    std::filesystem::remove_all(result.snapshot.folder, ec);
    return result;
  }
  result.removed = ApplyRetention(request.backupFolder);
  return result;
}

}  // namespace kalvora::backup
