#include "core/platform/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <thread>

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

// Whole-file write lock without waiting; the open-file-description form
// first, the process-wide one where the kernel or file system lacks it.
int TryLock(int fd) {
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

}  // namespace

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
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Result::kUnsupported;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (TryLock(fd) != 0) {
    const bool contended = errno == EAGAIN || errno == EACCES || errno == EINTR;
    if (!contended || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return contended ? Result::kBusy : Result::kUnsupported;
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
  fd_ = fd;
  path_ = path;
  held[path] = {1, ::getpid()};
  return Result::kLocked;
}

void FileLock::Release() {
  if (path_.empty()) return;
  if (auto it = held.find(path_); it != held.end() && --it->second.depth == 0) held.erase(it);
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
  fd_ = -1;
  path_.clear();
}

}  // namespace kalvora::fs
