#pragma once
// The installation settings of KENTEICONFIG.ini, section System.
#include <string>

#include "core/app/IniFile.h"
#include "core/app/StationConfig.h"

namespace kalvora {

inline constexpr const char* kKenteiSection = "System";
inline constexpr const char* kSoundOffsetKey = "SoundOffsetMs";

// Grade mode, print type, display mode, certification body, the certificate and
// list PDF folders and the USB output folder.
void ReadStationKeys(const IniFile& ini, Size screen, StationConfig& config);

// SoundOffsetMs clamped to its range; 0 when it is not a number.
int ReadSoundOffsetMs(const IniFile& ini);

// SpeedID, VoiceHiki, ImageFinishTime and ImageMoveRate, clamped to their ranges;
// a value that is not a number takes the default.
PresentationSettings ReadPresentationKeys(const IniFile& ini);

// The printer this station printed on last (UTF-8, key LastPrinter); empty when none is kept.
std::string ReadLastPrinter(const std::string& kenteiIniPath);
// Keeps the printer for the next print dialog. A name the file's code page
// cannot hold is not kept; false when nothing was written.
bool RememberLastPrinter(const std::string& kenteiIniPath, const std::string& printerUtf8);

}  // namespace kalvora
