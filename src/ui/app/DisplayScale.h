#pragma once
// Display mode 0 shows the 800 × 600 station as a screen switched to that size
// would: the whole application is scaled uniformly to fill the screen. The
// scale must be set before the application object exists.
#include <string>

namespace kalvora {

// Reads the screen size with a short-lived GUI object and sets QT_SCALE_FACTOR
// when the station runs in mode 0 and the user has not set a scale of his own.
void PrepareDisplayScale(int argc, char** argv, const std::string& displayModeValue);

}  // namespace kalvora
