#pragma once
// Names of the folders and files of a station folder (UTF-8 on disk).
namespace kalvora::paths {

inline constexpr const char* kProgramName = "kalvora";
inline constexpr const char* kConfigFolder = "初期設定";
inline constexpr const char* kDesignatedFolder = "指定問題";
inline constexpr const char* kPictureFolder = "PNG";
inline constexpr const char* kSoundFolder = "SOUND";

inline constexpr const char* kSettingsFile = "Registration.dat";
inline constexpr const char* kSystemDat = "SYSTEM.DAT";
inline constexpr const char* kInitDat = "INIT.DAT";
inline constexpr const char* kAutoTimerDat = "AUTOTIMER.DAT";
inline constexpr const char* kKenteiConfigIni = "KENTEICONFIG.ini";
inline constexpr const char* kBeadMoveDat = "TVSRRUL.DAT";

}  // namespace kalvora::paths
