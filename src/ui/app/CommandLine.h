#pragma once
// The station's command line: "CNVFILE" runs the data conversion first;
// "--station FOLDER" starts the station in another folder than the current one.
// Anything else is ignored (and named on standard error): a launcher that adds
// arguments of its own must not keep the station from starting.
#include <string>
#include <vector>

namespace kalvora {

struct CommandLine {
  bool convertData = false;
  std::string stationFolder;
  bool showVersion = false;  // --version
  bool showHelp = false;     // --help
  std::vector<std::string> ignored;
};

CommandLine ParseCommandLine(int argc, char** argv);

inline constexpr const char* kUsage = "usage: kalvora [CNVFILE] [--station FOLDER] [--version]";

}  // namespace kalvora
