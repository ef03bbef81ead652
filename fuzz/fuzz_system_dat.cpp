// SYSTEM.DAT.
#include "FuzzSupport.h"
#include "core/app/ConfigFiles.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Feeds the input to LoadSystemDat, which rewrites the file when it yields no token.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadSystemDat(Put("SYSTEM.DAT", Bytes(data, size)));
  return 0;
}
