#pragma once
// Where an installed station lives when it is started from the desktop: the
// folder in the user's home, the template installed with the program, and the
// autostart entry of the exam-day kiosk.
#include <string>

namespace kalvora {

inline constexpr const char* kDefaultStationFolderName = "Kalvora";
inline constexpr const char* kKioskAutostartName = "kalvora-kiosk.desktop";

// "<home>/Kalvora".
std::string DefaultStationFolder(const std::string& home);

// The user's home folder from HOME; empty when it is not set.
std::string HomeFolder();

// The program's own file (/proc/self/exe), empty when unknown.
std::string OwnProgramPath();

// The station template installed beside the program: for <prefix>/bin/kalvora
// it is <prefix>/share/kalvora/station-template. Empty when there is none.
std::string StationTemplateFolder(const std::string& programPath);

// The autostart folder of the desktop (XDG_CONFIG_HOME, else ~/.config).
std::string AutostartFolder(const std::string& home);

// The desktop entry that starts the station at log-in in stationFolder.
std::string KioskAutostartEntry(const std::string& programPath, const std::string& stationFolder);

// Writes or removes the kiosk's autostart entry; false when that failed.
bool SetKioskAutostart(const std::string& autostartFolder, bool on, const std::string& programPath,
                       const std::string& stationFolder);
bool KioskAutostartIsOn(const std::string& autostartFolder);

}  // namespace kalvora
