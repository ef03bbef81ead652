#pragma once
// The one rule that decides which station folder a start runs in. Whatever
// finds the folder, the program then works in it and only in it, so that no
// start reads one folder's pictures and another folder's settings.
#include <string>

namespace kalvora {

// A station folder holds the configuration folder 初期設定/.
bool IsStationFolder(const std::string& folder);

// A folder of the operating system (/usr, /etc, /proc, ... or the root
// itself), never taken for a station through a symbolic link.
bool IsSystemFolder(const std::string& resolvedPath);

struct StationSearch {
  std::string given;        // --station FOLDER; empty when not given
  std::string currentDir;   // absolute
  std::string userStation;  // ~/Kalvora of an installed program; empty otherwise
};

enum class StationSource {
  kGiven,      // --station
  kCurrent,    // the current folder holds the program and is a station
  kSubfolder,  // the one sub-folder of the current folder that does
  kUser,       // the user's own station of an installed program
  kNewUser,    // the same, still to be set up at this first start
  kNone,       // no station: the start is refused
};

struct StationChoice {
  StationSource source = StationSource::kNone;
  std::string folder;  // absolute; for kNewUser where it is to be created
  std::string reason;  // for kNone, what was looked at (for standard error)
};

// In this order: the given folder; the current folder when it holds the
// program file and is a station; the only sub-folder that does (several make
// the search ambiguous, and links into system folders are passed over); the
// user's station. A folder that is not a station is never taken.
StationChoice ChooseStationFolder(const StationSearch& search);

}  // namespace kalvora
