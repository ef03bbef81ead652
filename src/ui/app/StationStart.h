#pragma once
// Before anything reads a station file: decides the station folder of this
// start, sets up the user's station at the first start of an installed
// program, and changes into the folder, where the station then works.
#include <string>

#include "ui/app/CommandLine.h"

namespace kalvora {

struct StationStart {
  enum class Outcome { kRun, kCancelled, kNoStation };
  Outcome outcome = Outcome::kNoStation;
  std::string folder;  // kRun: the station folder, now the current folder
};

// Shows the first-start set-up when it is needed (it makes an application
// object of its own for that). kNoStation has been named on standard error.
StationStart EnterStation(const CommandLine& commandLine, int& argc, char** argv);

// DisplayMode of the station's KENTEICONFIG.ini ("full" without a station).
std::string ConfiguredDisplayMode(const std::string& stationFolder);

}  // namespace kalvora
