// The exam entry list: looked up, read, appended to and removed from.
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
  Put("DATANAME/NMDCLicenseEntryK.dat", Bytes(data, size));
  const CandidateRecord student = Sakura();
  int count = 0;
  RosterEntry out;
  store.FindEntries(student, LookupMode::kBoth, count, out);
  store.FindAllEntries(student, LookupMode::kBirthDate);
  store.ReadEntry(static_cast<int>(size % 5), out);
  store.ReadAllEntries();
  store.AppendEntry({"2006. 4. 1", student.name, "x", " "});
  store.RemoveEntry({"2006. 4. 1", student.name, "x", " "});
  store.CurrentChallengeGrade(student, 20);
  return 0;
}
