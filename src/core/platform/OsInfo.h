#pragma once
// The operating-system check of start-up: the station needs major version 5 or more.
namespace kalvora {

int OsMajorVersion();
constexpr int kMinimumOsMajorVersion = 5;
inline bool OsIsSupported(int major) {
  return major >= kMinimumOsMajorVersion;
}

}  // namespace kalvora
