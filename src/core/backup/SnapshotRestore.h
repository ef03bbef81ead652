#pragma once
// Puts a snapshot back into a station folder whose station is closed. The
// snapshot is checked against its manifest first (a copy that fails is never
// restored); the station's current data files are then moved aside, never
// overwritten, into "DATABACK/before-restore-YYYYMMDD-hhmmss/" with a manifest
// of their own, so that they can be restored in turn; then the snapshot's
// files are copied in and checked once more. A copy that fails half-way is
// taken out again and the data moved aside is put back.
#include <string>
#include <vector>

#include "core/backup/SnapshotVerifier.h"
#include "core/text/DateText.h"

namespace kalvora::backup {

enum class RestoreFault {
  kNone,
  kSnapshotBad,  // the snapshot fails its manifest: nothing was changed
  kNoStation,    // the station folder does not exist
  kStoreBusy,    // another station keeps the store's lock (or none can be taken)
  kMoveFailed,   // the current data could not be moved aside: nothing was changed
  kCopyFailed,   // a file could not be copied: the station's data was put back
  kCheckFailed,  // the restored files differ from the snapshot (see findings)
};

struct RestoreOutcome {
  RestoreFault fault = RestoreFault::kNone;
  std::string asideFolder;  // where the data found there went (empty: there was none)
  std::string detail;       // the path the fault concerns
  int error = 0;
  bool full = false;      // the copy failed for want of room
  bool readOnly = false;  // the station folder cannot be written
  size_t files = 0;
  VerifyReport snapshotReport;        // the snapshot against its manifest
  std::vector<FileFinding> findings;  // the restored station against the manifest
  bool ok() const { return fault == RestoreFault::kNone; }
};

struct RestoreRequest {
  std::string snapshot;
  std::string station;
  LocalTime now;
  std::string storeLock;  // held for the whole restore when given (must be had)
};

RestoreOutcome RestoreSnapshot(const RestoreRequest& request);

inline constexpr const char* kBeforeRestorePrefix = "before-restore-";

}  // namespace kalvora::backup
