/*
 * Builds configuration paths from dataRoot on each call, so dataRoot must be set before either is
 * used.
 */
#include "core/app/StationConfig.h"

#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"

namespace kalvora {

std::string StationConfig::ConfigFolder() const {
  return fs::Join(dataRoot, paths::kConfigFolder);
}

std::string StationConfig::ConfigFile(const char* name) const {
  return fs::Join(ConfigFolder(), name);
}

}  // namespace kalvora
