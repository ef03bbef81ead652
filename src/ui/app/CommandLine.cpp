/*
 * Sorts the arguments into options in one pass, where a later station folder replaces an earlier
 * one.
 */
#include "ui/app/CommandLine.h"

#include <cstring>

namespace kalvora {

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "CNVFILE") == 0) {
      cl.convertData = true;
    } else if (std::strcmp(arg, "--station") == 0 && i + 1 < argc) {
      cl.stationFolder = argv[++i];
    } else if (std::strncmp(arg, "--station=", 10) == 0 && arg[10] != '\0') {
      // Skips the 10 characters of the prefix, so "--station=/a" gives "/a".
      cl.stationFolder = arg + 10;
    } else if (std::strcmp(arg, "--version") == 0) {
      cl.showVersion = true;
    } else if (std::strcmp(arg, "--help") == 0) {
      cl.showHelp = true;
    } else {
      cl.ignored.push_back(arg);
    }
  }
  return cl;
}

}  // namespace kalvora
