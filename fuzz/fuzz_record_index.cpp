// The record-book index.
#include "StoreFuzzing.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Removes the index files of earlier runs before writing the input as the index, so that the
// lookups by both fields, by name and for the challenge grade meet this input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordStore& store = Store();
  for (const std::string& name : fs::FindFiles(store.NamePath(), "NMDB*")) {
    fs::RemoveFile(fs::Join(store.NamePath(), name));
  }
  Put("DATANAME/NMDBK20240901112005.dat", Bytes(data, size));
  const CandidateRecord student = Sakura();
  int count = 0;
  RosterEntry out;
  store.FindIndexEntries(student, LookupMode::kBoth, count, out);
  store.FindAllIndexEntries(student, LookupMode::kName);
  store.CurrentChallengeGrade(student, 20);
  return 0;
}
