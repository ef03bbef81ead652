// The exam entry list: looked up, read, appended to and removed from.
#include "StoreFuzzing.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Writes the input as the entry list, replacing the last run's, then runs lookups, reads, an
// append and the removal of that same entry over it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordStore& store = Store();
  Put("DATANAME/NMDCLicenseEntryK.dat", Bytes(data, size));
  const CandidateRecord student = Sakura();
  int count = 0;
  RosterEntry out;
  store.FindEntries(student, LookupMode::kBoth, count, out);
  store.FindAllEntries(student, LookupMode::kBirthDate);
  // Asks for positions 0 to 4, which may lie beyond a short list.
  store.ReadEntry(static_cast<int>(size % 5), out);
  store.ReadAllEntries();
  store.AppendEntry({"2006. 4. 1", student.name, "x", " "});
  store.RemoveEntry({"2006. 4. 1", student.name, "x", " "});
  store.CurrentChallengeGrade(student, 20);
  return 0;
}
