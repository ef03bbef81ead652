#pragma once
// An exclusive lock on a lock file, shared with other processes and other
// PCs: a POSIX record lock (open-file-description lock where the kernel has
// it), which NFS passes to the server's lock manager and SMB to the server's
// byte-range locks. flock() is not used: on some network file systems it
// only locks against the local PC.
//
// Where the file system refuses record locks (a file server without a lock
// manager), the lock falls back to a lock file created exclusively beside it
// (LockFile, with its stale rule). Where record locks may be kept on this PC
// only (a FUSE or network client, or a type not known: see LockReach.h), the
// lock file is taken in addition to the record lock: O_EXCL reaches the
// server as one step on SMB, NFS and SFTP. Where neither can be taken (the folder is
// missing, read-only or a file), the lock is unsupported and the work that
// needs it must not go ahead.
//
// Held by one thread at a time; the same thread may take it again while it
// holds it (nested store operations). Released by the destructor.
#include <chrono>
#include <string>

#include "core/platform/LockFile.h"

namespace kalvora::fs {

class FileLock {
 public:
  enum class Result {
    kLocked,       // this process holds the lock
    kUnsupported,  // neither a record lock nor a lock file can be taken there
    kBusy,         // another process held it for the whole wait
  };
  // How a lock is taken in a folder.
  enum class Kind { kRecordLock, kRecordLockAndLockFile, kLockFile, kNone };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits at most `wait` for the lock on path (created when missing).
  Result Acquire(const std::string& path, std::chrono::milliseconds wait);
  void Release();
  // For long work under the lock: keeps a lock file from looking stale.
  void KeepAlive();

  // How Acquire would lock at path, found without taking the lock.
  static Kind Probe(const std::string& path);
  // The lock file of the fallback: path + ".excl".
  static std::string LockFilePath(const std::string& path);

 private:
  // One attempt; kBusy when another holder has it now. withLockFile: the
  // record lock alone does not keep other PCs out.
  Result TryOnce(const std::string& path, bool withLockFile);

  std::string path_;
  int fd_ = -1;
  LockFile lockFile_;
};

// Takes the lock for its lifetime; ok() is true only when it is held.
class ScopedFileLock {
 public:
  static constexpr std::chrono::milliseconds kDefaultWait{20000};

  explicit ScopedFileLock(const std::string& path, std::chrono::milliseconds wait = kDefaultWait)
      : result_(lock_.Acquire(path, wait)) {}
  bool ok() const { return result_ == FileLock::Result::kLocked; }
  FileLock::Result result() const { return result_; }
  void KeepAlive() { lock_.KeepAlive(); }

 private:
  FileLock lock_;
  FileLock::Result result_;
};

}  // namespace kalvora::fs
