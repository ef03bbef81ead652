#pragma once
// A copy onto another medium (a stick, a folder elsewhere): the snapshot is
// written, read back from the medium itself and checked against its manifest;
// one that does not match is removed, so that it is never taken for good. The
// medium then keeps the snapshots the retention keeps.
#include "core/backup/SnapshotVerifier.h"
#include "core/backup/SnapshotWriter.h"

namespace kalvora::backup {

// The folder on a USB stick that the station's copies go into.
inline constexpr const char* kStickBackupFolder = "KalvoraBackup";

struct CheckedBackupResult {
  SnapshotOutcome snapshot;
  VerifyReport readBack;  // of the snapshot written
  int removed = 0;        // older snapshots deleted by the retention
  bool ok() const { return snapshot.ok() && readBack.ok(); }
};

CheckedBackupResult WriteCheckedSnapshot(const SnapshotRequest& request);

}  // namespace kalvora::backup
