// INIT.DAT, the certificate counters: read, advanced and saved.
#include "FuzzSupport.h"
#include "core/app/ConfigFiles.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Loads the counters from the input and advances one of them; the input's size modulo the number
// of counters keeps the index in range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Put("INIT.DAT", Bytes(data, size));
  CertificateCounters counters = LoadInitDat(path);
  bool saved = false;
  AdvanceCertificateCounter(path, counters, static_cast<int>(size % counters.size()), saved);
  return 0;
}
