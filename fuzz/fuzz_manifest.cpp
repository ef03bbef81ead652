// The manifest of a backup copy, as read from a stick: whatever it holds, a
// manifest taken as whole formats back to the same bytes, and every path it
// lists stays inside the copy's folder.
#include <cstdlib>
#include <string>

#include "core/backup/SnapshotManifest.h"

using namespace kalvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<backup::Manifest> manifest = backup::ParseManifest(text);
  if (!manifest) return 0;
  for (const backup::ManifestEntry& file : manifest->files) {
    if (!backup::IsSafeRelativePath(file.path)) std::abort();
  }
  if (backup::FormatManifest(*manifest) != text) std::abort();
  return 0;
}
