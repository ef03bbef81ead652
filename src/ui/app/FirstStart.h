#pragma once
// The first start of an installed station for a user who has no station
// folder yet: the set-up dialog, then a new station folder from the template.
#include <string>

namespace kalvora {

struct FirstStartPlaces {
  std::string templateFolder;
  std::string stationFolder;
  std::string programPath;      // linked into the new station
  std::string autostartFolder;  // where the kiosk entry goes when chosen
};

// True when the station folder was created; false when the user cancelled.
// Needs the application object.
bool RunFirstStart(const FirstStartPlaces& places);

}  // namespace kalvora
