#include "core/platform/LockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <thread>

#include "core/platform/FileSystem.h"
#include "core/platform/HostIdentity.h"

namespace kalvora::fs {
namespace {

constexpr size_t kContentMax = 1024;
constexpr int kRemoveAttempts = 200;
constexpr std::chrono::milliseconds kRemoveRetryEvery{10};

struct Holder {
  bool named = false;
  std::string host;
  std::string boot;
  long pid = 0;
};

std::string Token() {
  std::random_device random;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%08x%08x", random(), random());
  return hex;
}

std::string Describe() {
  return "host=" + HostTag() + "\nboot=" + BootId() + "\npid=" + std::to_string(::getpid()) +
         "\ntime=" + std::to_string(std::time(nullptr)) + "\ntoken=" + Token() + "\n";
}

Holder ParseHolder(const std::string& content) {
  Holder h;
  size_t at = 0;
  while (at < content.size()) {
    size_t end = content.find('\n', at);
    if (end == std::string::npos) break;  // a line cut short names nobody
    const std::string line = content.substr(at, end - at);
    at = end + 1;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "host") h.host = value;
    if (key == "boot") h.boot = value;
    if (key == "pid") h.pid = std::strtol(value.c_str(), nullptr, 10);
  }
  h.named = !h.host.empty() && h.pid > 0;
  return h;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::chrono::seconds AgeOf(const struct stat& st) {
  return std::chrono::seconds(std::time(nullptr) - st.st_mtim.tv_sec);
}

// The file at path as it is now, if it is stale by the rule of the header.
bool Stale(const std::string& path, struct stat& seen) {
  if (::stat(path.c_str(), &seen) != 0) return false;
  std::optional<std::string> content = ReadFile(path, kContentMax);
  if (!content) return false;
  const Holder holder = ParseHolder(*content);
  if (!holder.named) return AgeOf(seen) > LockFile::kUnnamedStaleAge;
  if (holder.host == HostTag()) {
    const std::string boot = BootId();
    if (!boot.empty() && !holder.boot.empty() && holder.boot != boot) return true;
    if (holder.pid != ::getpid() && !ProcessRuns(static_cast<pid_t>(holder.pid))) return true;
  }
  return AgeOf(seen) > LockFile::kStaleAge;
}

// Removes the stale file seen, unless another station is doing so or it has
// changed meanwhile. True when it is gone.
bool TakeAway(const std::string& path, const struct stat& seen) {
  const std::string guard = path + ".break";
  int fd = ::open(guard.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    struct stat st {};
    if (errno == EEXIST && ::stat(guard.c_str(), &st) == 0 &&
        AgeOf(st) > LockFile::kUnnamedStaleAge)
      ::unlink(guard.c_str());  // its holder died while taking a lock away
    return false;
  }
  ::close(fd);
  struct stat now {};
  const bool gone =
      ::stat(path.c_str(), &now) == 0 && SameFile(now, seen) && ::unlink(path.c_str()) == 0;
  ::unlink(guard.c_str());
  return gone;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// An SMB client may refuse the removal (EBUSY) while it still closes the file
// just written: a file left behind would keep every station out until stale.
void RemoveOwnFile(const std::string& path) {
  for (int attempt = 0; attempt < kRemoveAttempts; ++attempt) {
    if (::unlink(path.c_str()) == 0 || errno != EBUSY) return;
    std::this_thread::sleep_for(kRemoveRetryEvery);
  }
}

}  // namespace

LockFile::Try LockFile::TryTake(const std::string& path) {
  Release();
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      std::string content = Describe();
      const bool written = WriteAll(fd, content);
      if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());  // a file naming no one would keep others out for a while
        return Try::kHeld;
      }
      path_ = path;
      content_ = std::move(content);
      refreshed_ = std::chrono::steady_clock::now();
      return Try::kTaken;
    }
    // A full disk or a failing server may let a lock file be made later; an
    // SMB client may still be closing the name an instant after its removal.
    if (errno == ENOSPC || errno == EDQUOT || errno == EIO || errno == EINTR || errno == EBUSY)
      return Try::kHeld;
    // An SFTP server reports a name taken meanwhile as a plain failure
    // (sshfs: EPERM): a file there now is another holder's.
    if (errno != EEXIST && !Exists(path)) return Try::kImpossible;
    struct stat seen {};
    if (!Stale(path, seen) || !TakeAway(path, seen)) return Try::kHeld;
  }
  return Try::kHeld;
}

void LockFile::Release() {
  if (path_.empty()) return;
  // Taken away as stale meanwhile: the file there now is another holder's.
  if (ReadFile(path_, kContentMax) == content_) RemoveOwnFile(path_);
  path_.clear();
  content_.clear();
}

void LockFile::KeepAlive() {
  if (path_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - refreshed_ < kRefreshEvery) return;
  ::utimensat(AT_FDCWD, path_.c_str(), nullptr, 0);
  refreshed_ = now;
}

bool LockFile::Works(const std::string& path) {
  const std::string probe = path + ".probe-" + HostTag() + "-" + std::to_string(::getpid());
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    if (errno != EEXIST) return false;
    ::unlink(probe.c_str());  // left by an earlier process of the same id
  }
  return false;
}

}  // namespace kalvora::fs
