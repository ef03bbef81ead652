// The profile form: loaded, a profile looked up and a position chosen.
#include "FuzzSupport.h"
#include "core/app/StationPaths.h"
#include "core/problems/files/ProfileForm.h"

using namespace kalvora;
using namespace kalvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutRecords(std::string(paths::kDesignatedFolder) + "/QZSPFORM.DAT", Bytes(data, size));
  ProfileForm form;
  form.SetClock([] { return LocalTime{2024, 5, 12, 9, 5, 7}; });
  if (form.Load(Folder())) {
    form.FindProfile(form.CurrentName());
    form.Select(size % 4, size % 3 + 1);
  }
  return 0;
}
