#pragma once
// Short sounds made from sine partials: the cues of the flash, the bead click
// and the music under the result voices. Mono, 22050 Hz.
#include <string>
#include <utility>
#include <vector>

namespace kalvora::art {

inline constexpr int kSoundRate = 22050;

using Samples = std::vector<float>;  // -1..1

// The cue files that are only synthesized, by file name.
std::vector<std::pair<std::string, Samples>> CueSounds();
Samples PassFanfare();
Samples FailChime();

// Appends b to a (after `gapSeconds` of silence).
void Append(Samples& a, const Samples& b, double gapSeconds = 0);

// A 16-bit mono PCM WAV file.
std::string WavBytes(const Samples& samples, int rate = kSoundRate);

}  // namespace kalvora::art
