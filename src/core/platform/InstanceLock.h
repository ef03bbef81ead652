#pragma once
// Detects a second running station. The lock is an exclusive flock on a file
// named "KalvoraInitInstance" in the user's runtime folder; the kernel
// releases it when the process ends, however it ends.
#include <string>

namespace kalvora {

class InstanceLock {
 public:
  static constexpr const char* kName = "KalvoraInitInstance";

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process now holds the lock; false when another one does.
  bool Acquire();
  void Release();
  bool held() const { return fd_ >= 0; }

  static std::string LockFilePath();

 private:
  int fd_ = -1;
};

}  // namespace kalvora
