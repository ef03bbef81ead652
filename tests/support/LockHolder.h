#pragma once
// Another process that holds a lock file for as long as the test wants: it
// takes the lock, says so, and lets go only when told (or when the test
// ends), so that no test has to sleep for the length of a hold.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "core/platform/FileLock.h"

namespace kalvora::test {

class LockHolder {
 public:
  explicit LockHolder(const std::string& lockPath) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(fromChild[0]);
      fs::FileLock lock;
      char held = lock.Acquire(lockPath, std::chrono::seconds(5)) == fs::FileLock::Result::kLocked;
      if (write(fromChild[1], &held, 1) != 1) _exit(1);
      char go = 0;
      while (read(toChild[0], &go, 1) < 0) {
      }
      _exit(0);  // the lock goes with the process
    }
    close(toChild[0]);
    close(fromChild[1]);
    release_ = toChild[1];
    char held = 0;
    held_ = read(fromChild[0], &held, 1) == 1 && held == 1;
    close(fromChild[0]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True once the other process holds the lock.
  bool held() const { return held_; }

  // Lets go of the lock and waits for the process to end.
  void Release() {
    if (pid_ <= 0) return;
    close(release_);  // the child's read returns at once
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    held_ = false;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

}  // namespace kalvora::test
