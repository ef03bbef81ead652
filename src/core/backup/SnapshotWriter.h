#pragma once
// Writes a snapshot of a station's data (see StationDataFiles.h) into a backup
// folder: every file with its size and SHA-256 in the manifest, whole or not
// at all. The files go into a hidden temporary folder, are flushed to disk
// together, the manifest is written and flushed last, and only then the
// folder is renamed to the snapshot's name ("YYYYMMDD", or "YYYYMMDD-hhmmss"
// when the day has one). A file unchanged since the newest snapshot there
// (same size and time of change, or the same content) is a hard link to that
// snapshot's copy, where the file system has hard links. Copies keep their
// file's time of change and are read-only, since a linked copy belongs to
// several snapshots.
#include <chrono>
#include <cstdint>
#include <string>

#include "core/text/DateText.h"

namespace kalvora::backup {

enum class SnapshotFault {
  kNone,
  kNoStation,         // the station folder is missing or holds no 初期設定
  kNoDestination,     // the backup folder does not exist
  kReadOnly,          // the backup folder cannot be written (read-only medium, no permission)
  kFull,              // no room left there
  kWriteFailed,       // any other write error (the medium was pulled out, an I/O error)
  kSourceUnreadable,  // a station file could not be read
  kNameTaken,         // the snapshot names of this moment are taken
};

struct SnapshotRequest {
  std::string station;
  std::string backupFolder;
  LocalTime now;
  // The store's lock, held while the station's files are read so that no
  // change of the store runs half-way through the copy; empty: none. The copy
  // goes on unlocked when the lock cannot be had within the wait (each file is
  // still whole: the store replaces files by renaming).
  std::string storeLock;
  std::chrono::milliseconds lockWait{0};
};

struct SnapshotOutcome {
  SnapshotFault fault = SnapshotFault::kNone;
  std::string folder;  // the snapshot written
  std::string detail;  // the path the fault concerns
  int error = 0;       // the system's error number of the fault
  size_t files = 0;
  size_t linked = 0;    // of them, hard links to the previous snapshot
  uint64_t bytes = 0;   // the data's size
  uint64_t copied = 0;  // bytes written (not linked)
  bool ok() const { return fault == SnapshotFault::kNone; }
};

SnapshotOutcome WriteSnapshot(const SnapshotRequest& request);

// The fault a failed write with this error number stands for.
SnapshotFault FaultOfWriteError(int error);

}  // namespace kalvora::backup
