// The settings store file "Registration.dat".
#include "FuzzSupport.h"
#include "core/app/SettingsStore.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Writes the input out as a settings file, loads it whatever the outcome, then reads one key and
// sets another in the resulting store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Put("Registration.dat", Bytes(data, size));
  SettingsStore store;
  store.Load(path);
  std::string value;
  store.Get(kSettingsSection, "APKeyJNM", value);
  store.Set(kSettingsSection, "APKeyJNO", "x");
  return 0;
}
