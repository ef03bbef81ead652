// The set list and, through it, the set files it names (the sets of the
// built demo station where they exist): loaded and every set selected.
#include "FuzzSupport.h"
#include "core/app/StationPaths.h"
#include "core/problems/assembly/ProblemBank.h"

using namespace kalvora;
using namespace kalvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutRecords(std::string(paths::kConfigFolder) + "/SKFORM00.dat", Bytes(data, size));
  ProblemBank bank(1);
  if (bank.Load(Folder())) {
    for (int set = 1; set <= 6; ++set) bank.SelectSet(set);
  }
  return 0;
}
