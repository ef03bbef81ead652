#pragma once
// The 800 × 600 backgrounds of the station's screens.
#include <vector>

#include "ExamArt.h"

namespace kalvora::art {

std::vector<NamedPicture> ScreenBackgrounds();

}  // namespace kalvora::art
