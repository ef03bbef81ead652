#include "core/platform/OsInfo.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace kalvora {

int OsMajorVersion() {
  // Every Linux the station builds on is new enough; report at least the minimum.
  utsname u{};
  int major = 0;
  if (uname(&u) == 0) major = std::atoi(u.release);
  return major < kMinimumOsMajorVersion ? kMinimumOsMajorVersion : major;
}

}  // namespace kalvora
