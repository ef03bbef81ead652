/*
 * Builds the host, boot and process facts by which a lock's holder is recognised.
 */
#include "core/platform/HostIdentity.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "core/platform/FileSystem.h"

namespace kalvora::fs {

std::string HostTag() {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte less than the zeroed buffer is offered, so a cut name still ends in '\0'.
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "host";
  std::string tag(name);
  if (tag.size() > 64) tag.resize(64);
  for (char& c : tag) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.';
    if (!plain) c = '_';
  }
  return tag;
}

std::string BootId() {
  std::string id = ReadFile("/proc/sys/kernel/random/boot_id", 64).value_or("");
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return id;
}

bool ProcessRuns(pid_t pid) {
  if (pid <= 0) return false;
  // Signal 0 only tests for existence; EPERM, for instance, still means that the process exists.
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace kalvora::fs
