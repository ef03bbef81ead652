#pragma once
// The station's command line: "CNVFILE" runs the data conversion first;
// "--station FOLDER" starts the station in another folder than the current one.
#include <string>

namespace kalvora {

struct CommandLine {
  bool convertData = false;
  std::string stationFolder;
  bool valid = true;
  std::string error;
};

CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace kalvora
