#pragma once
// The window-free part of start-up: reading the settings and configuration
// of the station folder in the order the station reads them.
#include <string>

#include "core/app/FrameSettings.h"
#include "core/app/SettingsStore.h"
#include "core/app/StationConfig.h"

namespace kalvora {

enum class StartupRefusal { kNone, kNoStation, kSchoolName, kSchoolNumber, kUnknownBody };

struct StationLoad {
  StartupRefusal refusal = StartupRefusal::kNone;
  bool countersLoaded = false;  // INIT.DAT was read, so exit may write it back
  StationConfig config;
  FrameSettings settings;
};

// The refusal a start in the station folder dataRoot (empty: none was found)
// would meet, found by reading only: a refused start leaves every folder as it was.
StartupRefusal CheckStartable(const std::string& dataRoot);

// Reads the settings keys (storing defaults for missing ones), the
// configuration files and KENTEICONFIG.ini. Stops at the first refusal.
StationLoad LoadStation(SettingsStore& store, const std::string& dataRoot, Size screen);

// The user-visible texts of the start-up refusals (UTF-8), with their caption.
struct StartupMessage {
  const char* text;
  const char* caption;
};
StartupMessage RefusalMessage(StartupRefusal refusal);
StartupMessage UnsupportedOsMessage();

}  // namespace kalvora
