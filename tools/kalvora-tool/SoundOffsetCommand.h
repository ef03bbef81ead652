#pragma once
// kalvora-tool sound-offset [STATION-FOLDER] [--offset MS]: a flashing square
// with the station's number cue, the cue moved earlier or later with the arrow
// keys until both come together; Enter keeps the value as SoundOffsetMs. Needs
// a display and a sound output. 2: bad usage.
#include <ostream>
#include <string>
#include <vector>

namespace kalvora::tool {

int SoundOffset(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalvora::tool
