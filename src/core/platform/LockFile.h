#pragma once
// The lock of a folder whose file system takes no record locks (a file server
// without a lock manager): a lock file created exclusively (O_EXCL), holding
// the host, process, boot and time of its holder, removed when released.
//
// Stale rule: a lock file is taken away by the next station that wants the
// lock when
//   - it names this PC, this boot and a process that no longer runs; or
//   - it names this PC but an earlier boot; or
//   - its modification time is more than kStaleAge old (any PC: a station
//     that died holding it, or a PC that was switched off). The holder
//     refreshes the time every kRefreshEvery while it works (KeepAlive), so
//     only a dead holder's file gets that old; or
//   - it names no holder (cut short while written) and is older than kUnnamedStaleAge.
// Only one station at a time takes a stale file away: it holds the guard file
// (the lock file's name + ".break", itself stale after kUnnamedStaleAge) and
// looks again that it is still the same stale file before it removes it.
// Age is measured by this PC's clock against the file's time, so the PCs'
// clocks must agree with the file server to within a few minutes.
#include <chrono>
#include <string>

namespace kalvora::fs {

class LockFile {
 public:
  static constexpr std::chrono::minutes kStaleAge{10};
  static constexpr std::chrono::seconds kRefreshEvery{60};
  static constexpr std::chrono::seconds kUnnamedStaleAge{30};

  enum class Try {
    kTaken,       // this process holds the lock now
    kHeld,        // another holder has it (or it could not be written whole): try again
    kImpossible,  // no file can be created there
  };

  LockFile() = default;
  ~LockFile() { Release(); }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // One attempt, taking a stale file away first.
  Try TryTake(const std::string& path);
  // Removes the file if it is still this holder's.
  void Release();
  // Refreshes the file's time once kRefreshEvery has passed since the last time.
  void KeepAlive();
  bool held() const { return !path_.empty(); }

  // True when a file can be created exclusively in the lock file's folder.
  static bool Works(const std::string& path);

 private:
  std::string path_;
  std::string content_;  // what this holder wrote: only its own file is removed
  std::chrono::steady_clock::time_point refreshed_;
};

}  // namespace kalvora::fs
