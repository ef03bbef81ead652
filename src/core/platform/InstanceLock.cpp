/*
 * Keeps one descriptor open under an exclusive flock from Acquire until Release or destruction.
 */
#include "core/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace kalvora {

InstanceLock::~InstanceLock() {
  Release();
}

std::string InstanceLock::LockFilePath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/" + kName;
  // The shared /tmp needs the user id in the name, so that users do not block each other.
  return "/tmp/" + std::string(kName) + "-" + std::to_string(getuid());
}

bool InstanceLock::Acquire() {
  if (fd_ >= 0) return true;
  int fd = ::open(LockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // cannot tell: let the station run rather than refuse
  // LOCK_NB makes a second station fail at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace kalvora
