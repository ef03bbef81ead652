#include "core/platform/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <thread>

#include "core/platform/FileSystem.h"
#include "core/platform/LockReach.h"

namespace kalvora::fs {
namespace {

constexpr std::chrono::milliseconds kRetryEvery{10};

// Locks this thread holds, by path, with their depth. A forked child inherits
// the table but not the locks: entries of another process do not count.
struct Held {
  int depth = 0;
  pid_t pid = 0;
};
thread_local std::map<std::string, Held> held;

bool Contended(int err) {
  return err == EAGAIN || err == EACCES || err == EINTR;
}

// Whole-file write lock without waiting; the open-file-description form
// first, the process-wide one where the kernel or file system lacks it.
int TryRecordLock(int fd) {
  if (faults::RecordLocksRefused()) {
    errno = ENOLCK;
    return -1;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return -1;
  lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_SETLK, &lock);
}

// Whether a record lock can be asked for at all, without taking it.
bool RecordLocksWork(const std::string& path) {
  if (faults::RecordLocksRefused()) return false;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  bool works = ::fcntl(fd, F_OFD_GETLK, &lock) == 0;
  if (!works && errno == EINVAL) {
    lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    works = ::fcntl(fd, F_GETLK, &lock) == 0;
  }
  ::close(fd);
  return works;
}

}  // namespace

std::string FileLock::LockFilePath(const std::string& path) {
  return path + ".excl";
}

FileLock::Kind FileLock::Probe(const std::string& path) {
  const bool lockFileWorks = LockFile::Works(LockFilePath(path));
  if (RecordLocksWork(path)) {
    return lockFileWorks && LockFileNeededAt(path) ? Kind::kRecordLockAndLockFile
                                                   : Kind::kRecordLock;
  }
  return lockFileWorks ? Kind::kLockFile : Kind::kNone;
}

FileLock::Result FileLock::TryOnce(const std::string& path, bool withLockFile) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    if (TryRecordLock(fd) == 0) {
      // Where no lock file can be made, the record lock alone still keeps
      // this PC's stations in turn.
      if (withLockFile && lockFile_.TryTake(LockFilePath(path)) == LockFile::Try::kHeld) {
        ::close(fd);
        return Result::kBusy;
      }
      fd_ = fd;
      return Result::kLocked;
    }
    const int err = errno;
    ::close(fd);
    if (Contended(err)) return Result::kBusy;
  }
  // No record lock here: the lock file beside it.
  switch (lockFile_.TryTake(LockFilePath(path))) {
    case LockFile::Try::kTaken:
      return Result::kLocked;
    case LockFile::Try::kHeld:
      return Result::kBusy;
    case LockFile::Try::kImpossible:
      break;
  }
  return Result::kUnsupported;
}

FileLock::Result FileLock::Acquire(const std::string& path, std::chrono::milliseconds wait) {
  Release();
  if (auto it = held.find(path); it != held.end()) {
    if (it->second.pid == ::getpid()) {
      ++it->second.depth;
      path_ = path;
      return Result::kLocked;
    }
    held.erase(it);
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const bool withLockFile = LockFileNeededAt(path);
  Result result;
  while ((result = TryOnce(path, withLockFile)) == Result::kBusy) {
    if (std::chrono::steady_clock::now() >= deadline) return Result::kBusy;
    std::this_thread::sleep_for(kRetryEvery);
  }
  if (result != Result::kLocked) return result;
  path_ = path;
  held[path] = {1, ::getpid()};
  return Result::kLocked;
}

void FileLock::KeepAlive() {
  lockFile_.KeepAlive();
}

void FileLock::Release() {
  if (path_.empty()) return;
  if (auto it = held.find(path_); it != held.end() && --it->second.depth == 0) held.erase(it);
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
  lockFile_.Release();
  fd_ = -1;
  path_.clear();
}

}  // namespace kalvora::fs
