#pragma once
// The second place for results that the station could not write into its
// data folders (a full or failing disk): a folder in the user's state
// directory, one per station folder,
//   $XDG_STATE_HOME/kalvora/results/<station folder's name>-<16 hex digits>/
// ($XDG_STATE_HOME unset or not absolute: ~/.local/state), the digits being a
// hash of the station folder's absolute path. It holds pending result files
// as DATA does; the next start moves them into DATA and merges them.
#include <string>

namespace kalvora::store {

// The reserve folder of a station folder (empty: the file-system root).
std::string ReserveFolderFor(const std::string& stationFolder);

// The note in the reserve folder that names its station folder.
inline constexpr const char* kReserveStationNote = "STATION.txt";

}  // namespace kalvora::store
