#include "core/backup/SnapshotRestore.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "core/backup/SnapshotManifest.h"
#include "core/backup/SnapshotWriter.h"
#include "core/backup/StationDataFiles.h"
#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"

namespace kalvora::backup {
namespace {

namespace stdfs = std::filesystem;

constexpr std::chrono::milliseconds kRestoreLockWait{2000};

std::string AsideName(const LocalTime& t) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%04d%02d%02d-%02d%02d%02d", kBeforeRestorePrefix, t.year,
                t.month, t.day, t.hour, t.minute, t.second);
  return name;
}

bool MakeParent(const std::string& path) {
  std::error_code ec;
  stdfs::create_directories(stdfs::path(path).parent_path(), ec);
  if (ec) errno = ec.value();
  return !ec;
}

// Moves the listed files from one folder tree into another, or back.
class Mover {
 public:
  Mover(std::string from, std::string to) : from_(std::move(from)), to_(std::move(to)) {}

  bool Move(const std::vector<std::string>& files) {
    for (const std::string& path : files) {
      const std::string target = fs::Join(to_, path);
      if (!MakeParent(target) || ::rename(fs::Join(from_, path).c_str(), target.c_str()) != 0) {
        failed_ = path;
        return false;
      }
      moved_.push_back(path);
    }
    return true;
  }

  void Undo() {
    for (const std::string& path : moved_)
      ::rename(fs::Join(to_, path).c_str(), fs::Join(from_, path).c_str());
    moved_.clear();
  }

  const std::string& failed() const { return failed_; }

 private:
  std::string from_, to_;
  std::vector<std::string> moved_;
  std::string failed_;
};

std::optional<ManifestEntry> HashFile(const std::string& folder, const std::string& path) {
  std::optional<std::string> bytes = fs::ReadFile(fs::Join(folder, path));
  if (!bytes) return std::nullopt;
  return ManifestEntry{path, bytes->size(), Sha256Hex(*bytes)};
}

// A manifest for the data moved aside, so that it is a snapshot of its own.
bool WriteAsideManifest(const std::string& aside, const std::vector<std::string>& files,
                        const RestoreRequest& request) {
  Manifest manifest{request.now, request.station, {}};
  for (const std::string& path : files) {
    std::optional<ManifestEntry> entry = HashFile(aside, path);
    if (!entry) return false;
    manifest.files.push_back(std::move(*entry));
  }
  return fs::WriteNewFile(fs::Join(aside, kManifestName), FormatManifest(manifest));
}

void RemoveAll(const std::string& path) {
  std::error_code ec;
  stdfs::remove_all(path, ec);
}

}  // namespace

RestoreOutcome RestoreSnapshot(const RestoreRequest& request) {
  RestoreOutcome outcome;
  outcome.snapshotReport = VerifySnapshot(request.snapshot);
  if (!outcome.snapshotReport.ok()) {
    outcome.fault = RestoreFault::kSnapshotBad;
    outcome.detail = request.snapshot;
    return outcome;
  }
  if (!fs::IsDirectory(request.station)) {
    outcome.fault = RestoreFault::kNoStation;
    outcome.detail = request.station;
    return outcome;
  }
  std::optional<fs::ScopedFileLock> lock;
  if (!request.storeLock.empty()) {
    lock.emplace(request.storeLock, kRestoreLockWait);
    // Without a lock folder no station can change the store either.
    if (lock->result() == fs::FileLock::Result::kBusy) {
      outcome.fault = RestoreFault::kStoreBusy;
      outcome.detail = request.storeLock;
      return outcome;
    }
  }
  const Manifest manifest = *ReadManifest(request.snapshot);

  const std::vector<std::string> current = ListStationDataFiles(request.station);
  std::string aside = fs::Join(StationBackupFolder(request.station), AsideName(request.now));
  for (int n = 2; fs::Exists(aside); ++n) {
    aside = fs::Join(StationBackupFolder(request.station), AsideName(request.now)) + "-" +
            std::to_string(n);
  }
  Mover asideMover(request.station, aside);
  if (!current.empty()) {
    outcome.asideFolder = aside;
    if (!asideMover.Move(current) || !WriteAsideManifest(aside, current, request)) {
      const int error = errno;
      outcome.fault = RestoreFault::kMoveFailed;
      outcome.detail = asideMover.failed().empty() ? aside : asideMover.failed();
      outcome.error = error;
      outcome.full = FaultOfWriteError(error) == SnapshotFault::kFull;
      outcome.readOnly = FaultOfWriteError(error) == SnapshotFault::kReadOnly;
      asideMover.Undo();
      RemoveAll(aside);
      outcome.asideFolder.clear();
      return outcome;
    }
  }

  std::vector<std::string> copied;
  for (const ManifestEntry& entry : manifest.files) {
    const std::string target = fs::Join(request.station, entry.path);
    if (!MakeParent(target) || !fs::CopyFile(fs::Join(request.snapshot, entry.path), target)) {
      const int error = errno;
      outcome.fault = RestoreFault::kCopyFailed;
      outcome.detail = target;
      outcome.error = error;
      outcome.full = FaultOfWriteError(error) == SnapshotFault::kFull;
      outcome.readOnly = FaultOfWriteError(error) == SnapshotFault::kReadOnly;
      // Back to what was there before.
      for (const std::string& path : copied) fs::RemoveFile(fs::Join(request.station, path));
      asideMover.Undo();
      RemoveAll(aside);
      outcome.asideFolder.clear();
      return outcome;
    }
    copied.push_back(entry.path);
  }
  outcome.files = copied.size();
  outcome.findings = CheckFiles(request.station, manifest.files);
  if (!outcome.findings.empty()) outcome.fault = RestoreFault::kCheckFailed;
  return outcome;
}

}  // namespace kalvora::backup
