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

inline constexpr const char* kUsage =
    "usage: kalvora [CNVFILE] [--station FOLDER]\n"
    "       kalvora --help | --version\n"
    "\n"
    "Runs the flash mental arithmetic certification-test station full screen.\n"
    "The station folder is FOLDER, else the current folder when it holds the\n"
    "program link kalvora, else its one sub-folder that does, else ~/Kalvora\n"
    "(set up at the first start). A folder without 初期設定/ is no station.\n"
    "\n"
    "  --station FOLDER  run the station in FOLDER\n"
    "  CNVFILE           convert old result files before the normal start\n"
    "  --help            show this help\n"
    "  --version         show the version";

}  // namespace kalvora
