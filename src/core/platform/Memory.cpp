#include "core/platform/Memory.h"

#include <malloc.h>

namespace kalvora {

void ReturnFreedMemory() {
  // The heap keeps small freed blocks for later; a list of a large school
  // leaves many, which only this hands back.
  malloc_trim(0);
}

}  // namespace kalvora
