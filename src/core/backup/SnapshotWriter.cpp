#include "core/backup/SnapshotWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>

#include "core/app/StationPaths.h"
#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotManifest.h"
#include "core/backup/StationDataFiles.h"
#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"

namespace kalvora::backup {
namespace {

namespace stdfs = std::filesystem;

constexpr mode_t kCopyMode = 0444;

struct Failure {
  SnapshotFault fault;
  std::string path;
  int error;
};

// A write step of the backup, counted by the file layer's fault injection.
bool Step() {
  return !fs::faults::FailStep();
}

bool SameTime(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

class SnapshotBuilder {
 public:
  SnapshotBuilder(const SnapshotRequest& request, std::string temp)
      : request_(request), temp_(std::move(temp)) {
    if (std::optional<SnapshotInfo> last = NewestSnapshot(request.backupFolder)) {
      previousFolder_ = last->path;
      for (ManifestEntry& entry : last->manifest.files) previous_[entry.path] = std::move(entry);
    }
  }

  std::optional<Failure> AddAll(SnapshotOutcome& outcome, Manifest& manifest) {
    for (const std::string& path : ListStationDataFiles(request_.station)) {
      ManifestEntry entry{path, 0, {}};
      bool gone = false;
      if (std::optional<Failure> failure = Add(entry, gone, outcome)) return failure;
      if (gone) continue;
      outcome.bytes += entry.size;
      manifest.files.push_back(std::move(entry));
    }
    outcome.files = manifest.files.size();
    return std::nullopt;
  }

 private:
  std::optional<Failure> Add(ManifestEntry& entry, bool& gone, SnapshotOutcome& outcome) {
    const std::string source = fs::Join(request_.station, entry.path);
    const std::string target = fs::Join(temp_, entry.path);
    std::error_code ec;
    stdfs::create_directories(stdfs::path(target).parent_path(), ec);
    if (ec) return Failure{FaultOfWriteError(ec.value()), target, ec.value()};
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0) {
      gone = errno == ENOENT;  // merged or replaced since the listing
      if (gone) return std::nullopt;
      return Failure{SnapshotFault::kSourceUnreadable, source, errno};
    }
    const ManifestEntry* before = Previous(entry.path);
    if (before && before->size == static_cast<uint64_t>(st.st_size)) {
      struct stat old {};
      const std::string oldCopy = fs::Join(previousFolder_, entry.path);
      if (::lstat(oldCopy.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
          old.st_size == st.st_size && SameTime(old, st)) {
        if (std::optional<bool> linked = Link(oldCopy, target)) {
          if (!*linked) return LinkFailure(target);
          entry.size = before->size;
          entry.sha256 = before->sha256;
          ++outcome.linked;
          return std::nullopt;
        }
      }
    }
    std::optional<Failure> failure = Copy(source, target, entry, gone);
    if (failure || gone) return failure;
    outcome.copied += entry.size;
    // The same content under a new time (a book rewritten unchanged): one copy will do.
    if (before && before->size == entry.size && before->sha256 == entry.sha256 && linksWork_) {
      const std::string keep = target + ".linking";
      if (::rename(target.c_str(), keep.c_str()) == 0) {
        std::optional<bool> linked = Link(fs::Join(previousFolder_, entry.path), target);
        if (linked && *linked) {
          ::unlink(keep.c_str());
          outcome.copied -= entry.size;
          ++outcome.linked;
        } else {
          ::rename(keep.c_str(), target.c_str());
        }
      }
    }
    return std::nullopt;
  }

  const ManifestEntry* Previous(const std::string& path) const {
    auto it = previous_.find(path);
    return it == previous_.end() ? nullptr : &it->second;
  }

  // True when linked; false on a write error (see lastError_); nullopt when
  // this file system has no hard links, so that the file is copied instead.
  std::optional<bool> Link(const std::string& from, const std::string& to) {
    if (!linksWork_) return std::nullopt;
    if (!Step()) {
      lastError_ = errno;
      return false;
    }
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    lastError_ = errno;
    if (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK ||
        errno == ENOSYS) {
      linksWork_ = errno == EMLINK;  // too many links on one file only
      return std::nullopt;
    }
    return false;
  }

  Failure LinkFailure(const std::string& target) const {
    return {FaultOfWriteError(lastError_), target, lastError_};
  }

  std::optional<Failure> Copy(const std::string& source, const std::string& target,
                              ManifestEntry& entry, bool& gone) {
    const int in = fs::OpenRegularFile(source);
    if (in < 0) {
      gone = errno == ENOENT;
      if (gone) return std::nullopt;
      return Failure{SnapshotFault::kSourceUnreadable, source, errno};
    }
    struct stat st {};
    ::fstat(in, &st);
    std::optional<Failure> failure;
    const int out =
        Step() ? ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kCopyMode) : -1;
    if (out < 0) {
      failure = Failure{FaultOfWriteError(errno), target, errno};
      ::close(in);
      return failure;
    }
    Sha256 hash;
    uint64_t size = 0;
    char buffer[1 << 16];
    while (!failure) {
      const ssize_t got = ::read(in, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failure = Failure{SnapshotFault::kSourceUnreadable, source, errno};
      if (got <= 0) break;
      hash.Update(std::string_view(buffer, static_cast<size_t>(got)));
      size += static_cast<uint64_t>(got);
      for (ssize_t done = 0; !failure && done < got;) {
        const ssize_t n =
            Step() ? ::write(out, buffer + done, static_cast<size_t>(got - done)) : -1;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
          failure = Failure{FaultOfWriteError(n < 0 ? errno : ENOSPC), target, errno};
        else
          done += n;
      }
    }
    // The copy keeps its file's time of change, by which tomorrow's copy knows it unchanged.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (!failure) ::futimens(out, times);
    if (::close(out) != 0 && !failure) failure = Failure{FaultOfWriteError(errno), target, errno};
    ::close(in);
    entry.size = size;
    entry.sha256 = HexDigest(hash.Finish());
    return failure;
  }

  const SnapshotRequest& request_;
  std::string temp_;
  std::string previousFolder_;
  std::map<std::string, ManifestEntry> previous_;
  bool linksWork_ = true;
  int lastError_ = 0;
};

std::optional<Failure> SyncFolder(const std::string& folder, bool wholeFileSystem) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure{FaultOfWriteError(errno), folder, errno};
  // One flush of the file system for all copies, instead of one per file.
  const bool ok = Step() && (wholeFileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0;
  const int error = errno;
  ::close(fd);
  if (!ok) return Failure{FaultOfWriteError(error), folder, error};
  return std::nullopt;
}

std::optional<Failure> WriteManifestFile(const std::string& temp, const Manifest& manifest) {
  const std::string path = fs::Join(temp, kManifestName);
  if (!fs::WriteNewFile(path, FormatManifest(manifest)))
    return Failure{FaultOfWriteError(errno), path, errno};
  ::chmod(path.c_str(), kCopyMode);
  return SyncFolder(temp, false);
}

// Gives the complete folder its name: the day's, else the day's with the time.
std::optional<Failure> Publish(const std::string& temp, const SnapshotRequest& request,
                               std::string& folder) {
  for (bool withTime : {false, true}) {
    folder = fs::Join(request.backupFolder, SnapshotName(request.now, withTime));
    switch (fs::RenameNoReplace(temp, folder)) {
      case fs::RenameResult::kDone:
        return std::nullopt;
      case fs::RenameResult::kNameTaken:
        continue;
      case fs::RenameResult::kFailed:
        if (errno == EEXIST || errno == ENOTEMPTY) continue;
        return Failure{FaultOfWriteError(errno), folder, errno};
    }
  }
  folder.clear();
  return Failure{SnapshotFault::kNameTaken, request.backupFolder, EEXIST};
}

SnapshotOutcome Failed(SnapshotOutcome outcome, const Failure& failure) {
  outcome.fault = failure.fault;
  outcome.detail = failure.path;
  outcome.error = failure.error;
  outcome.folder.clear();
  return outcome;
}

}  // namespace

SnapshotFault FaultOfWriteError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return SnapshotFault::kFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return SnapshotFault::kReadOnly;
    case ENOENT:
    case ENOTDIR:
      return SnapshotFault::kNoDestination;
    default:
      return SnapshotFault::kWriteFailed;
  }
}

SnapshotOutcome WriteSnapshot(const SnapshotRequest& request) {
  SnapshotOutcome outcome;
  if (!fs::IsDirectory(fs::Join(request.station, paths::kConfigFolder)))
    return Failed(outcome, {SnapshotFault::kNoStation, request.station, ENOENT});
  if (!fs::IsDirectory(request.backupFolder))
    return Failed(outcome, {SnapshotFault::kNoDestination, request.backupFolder, ENOENT});
  RemoveAbandonedSnapshotTemps(request.backupFolder);

  const std::string temp = fs::Join(request.backupFolder, SnapshotTempName());
  if (!Step() || ::mkdir(temp.c_str(), 0755) != 0)
    return Failed(outcome, {FaultOfWriteError(errno), request.backupFolder, errno});

  std::optional<Failure> failure;
  Manifest manifest{request.now, request.station, {}};
  {
    std::optional<fs::ScopedFileLock> lock;
    if (!request.storeLock.empty()) lock.emplace(request.storeLock, request.lockWait);
    SnapshotBuilder builder(request, temp);
    failure = builder.AddAll(outcome, manifest);
  }
  if (!failure) failure = SyncFolder(temp, true);
  if (!failure) failure = WriteManifestFile(temp, manifest);
  if (!failure) failure = Publish(temp, request, outcome.folder);
  if (failure) {
    std::error_code ec;
    stdfs::remove_all(temp, ec);
    return Failed(outcome, *failure);
  }
  return outcome;
}

}  // namespace kalvora::backup
