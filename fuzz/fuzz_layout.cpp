// The four certificate layout files of a body; the input's length picks the
// file it becomes, the other three are missing.
#include "FuzzSupport.h"
#include "core/print/CertificateLayout.h"
#include "core/print/LayoutFiles.h"

using namespace kalvora;
using namespace kalvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kPrefixes[] = {kBaseLayoutPrefix, kCorrectionsPrefix, kFontsPrefix,
                                          kEraPrefix};
  const char* prefix = kPrefixes[size % 4];
  for (const char* other : kPrefixes) Remove("config/" + LayoutFileName(other, "K"));
  Put("config/" + LayoutFileName(prefix, "K"), Bytes(data, size));
  CertificateLayout layout = CertificateLayout::Default();
  LoadLayoutFiles(Path("config"), "K", layout);
  return 0;
}
