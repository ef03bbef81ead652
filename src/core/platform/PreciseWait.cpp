#include "core/platform/PreciseWait.h"

#include <algorithm>

namespace kalvora {

uint32_t PreciseWait::Remaining(uint32_t due) {
  const int32_t left = static_cast<int32_t>(due - clock_.NowMs());
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

bool PreciseWait::Toward(uint32_t due) {
  uint32_t left = Remaining(due);
  if (left == 0) return true;
  if (left > spinMs_) {
    // The clock's millisecond may be nearly over: a sleep of (left − spin)
    // still ends at least spin − 1 ms before due.
    clock_.WaitMs(std::min(left - spinMs_, sliceMs_));
    return Remaining(due) == 0;
  }
  while (left > 0) left = Remaining(due);
  return true;
}

void PreciseWait::Until(uint32_t due) {
  while (!Toward(due)) {
  }
}

}  // namespace kalvora
