#pragma once
// Station files copied from the original platform may differ in letter case
// ("MD01018.DAT" for "Md01018.dat"); the station looks them up as that
// platform did, ignoring ASCII case.
#include <string>

namespace kalvora {

// Path of the file `name` (UTF-8) in the folder: the exact name when it exists,
// else the first entry whose name equals it ignoring ASCII case, else the exact path.
std::string FindStationFile(const std::string& folder, const std::string& name);

// True when a CP932 name read from a station file names a file in one folder
// (no path separator, no control character, not "." or "..").
bool IsPlainFileName(const std::string& cp932Name);

}  // namespace kalvora
