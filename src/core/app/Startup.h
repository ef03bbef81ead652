#pragma once
// The window-free part of start-up: finding the station folder and reading
// the settings and configuration in the order the station reads them.
#include <optional>
#include <string>

#include "core/app/FrameSettings.h"
#include "core/app/SettingsStore.h"
#include "core/app/StationConfig.h"

namespace kalvora {

// The program folder: the given folder if it holds the program file, else the
// first immediate sub-folder (in name order, at most 512 looked at) that does.
std::optional<std::string> LocateProgramFolder(const std::string& currentDir,
                                               const std::string& programName);

enum class StartupRefusal { kNone, kSchoolName, kSchoolNumber, kUnknownBody };

struct StationLoad {
  StartupRefusal refusal = StartupRefusal::kNone;
  bool countersLoaded = false;  // INIT.DAT was read, so exit may write it back
  StationConfig config;
  FrameSettings settings;
};

// The refusal a start would meet, found by reading only: a refused start
// leaves the folder it was started in as it was.
StartupRefusal CheckStartable(const std::string& settingsFile, const std::string& dataRoot);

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
