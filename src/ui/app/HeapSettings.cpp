/*
 * Raises glibc's mmap and trim thresholds to 24 and 48 MiB, once; elsewhere does nothing.
 */
#include "ui/app/HeapSettings.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kalvora {

void KeepLargeBlocksInHeap() {
#ifdef __GLIBC__
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, 24 << 20);
    mallopt(M_TRIM_THRESHOLD, 48 << 20);
    return true;
  }();
  (void)once;
#endif
}

}  // namespace kalvora
