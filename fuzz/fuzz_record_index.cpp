// The record-book index.
#include "FuzzSupport.h"
#include "core/app/CandidateRecord.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"

namespace {

kalvora::RecordStore& Store() {
  static kalvora::RecordStore store([] { return kalvora::LocalTime{2024, 9, 1, 11, 20, 5}; });
  static bool ready = [] {
    store.Setup(kalvora::fuzz::Folder(), "A:", kalvora::BodyFromSystemId("504").value());
    store.BuildFolders();
    return true;
  }();
  (void)ready;
  return store;
}

kalvora::CandidateRecord Sakura() {
  kalvora::CandidateRecord c;
  c.name = kalvora::Utf8ToCp932("青木さくら");
  c.birthDate = "2006. 4. 1";
  return c;
}

}  // namespace

using namespace kalvora;
using namespace kalvora::fuzz;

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
