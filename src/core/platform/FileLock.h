#pragma once
// An exclusive lock on a lock file, shared with other processes and other
// PCs: a POSIX record lock (open-file-description lock where the kernel has
// it), which NFS passes to the server's lock manager and SMB to the server's
// byte-range locks. flock() is not used: on some network file systems it
// only locks against the local PC.
//
// Held by one thread at a time; the same thread may take it again while it
// holds it (nested store operations). Released by the destructor.
#include <chrono>
#include <string>

namespace kalvora::fs {

class FileLock {
 public:
  enum class Result {
    kLocked,       // this process holds the lock
    kUnsupported,  // no lock can be taken there (folder missing, read-only, no lock manager)
    kBusy,         // another process held it for the whole wait
  };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits at most `wait` for the lock on path (created when missing).
  Result Acquire(const std::string& path, std::chrono::milliseconds wait);
  void Release();

 private:
  std::string path_;
  int fd_ = -1;
};

// Takes the lock for its lifetime; ok() is false only when another process
// kept it for the whole wait. Where no lock can be taken the work goes ahead
// unlocked, as on a single station.
class ScopedFileLock {
 public:
  static constexpr std::chrono::milliseconds kDefaultWait{20000};

  explicit ScopedFileLock(const std::string& path, std::chrono::milliseconds wait = kDefaultWait)
      : result_(lock_.Acquire(path, wait)) {}
  bool ok() const { return result_ != FileLock::Result::kBusy; }
  FileLock::Result result() const { return result_; }

 private:
  FileLock lock_;
  FileLock::Result result_;
};

}  // namespace kalvora::fs
