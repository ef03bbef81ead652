// The profile (INI) reader, as for KENTEICONFIG.ini.
#include "FuzzSupport.h"
#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Writes the input to a file, loads it as a profile, then asks for one value with a default and
// for the presence of another.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Put("KENTEICONFIG.ini", Bytes(data, size));
  IniFile ini = IniFile::Load(path);
  ini.Get("System", "SystemID", "");
  ini.Has("System", "DisplayMode");
  return 0;
}
