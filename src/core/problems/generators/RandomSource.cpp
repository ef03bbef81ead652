#include "core/problems/generators/RandomSource.h"

namespace kalvora {

// The linear congruential generator of the station's original C runtime.
int RandomSource::Next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int RandomSource::PickInRange(int low, int high, int excluded) {
  // A range without a second value cannot avoid its excluded value; take it
  // rather than draw forever.
  if (high <= low) return low;
  int value;
  do {
    value = low + Next() % (high - low + 1);
  } while (value == excluded);
  return value;
}

}  // namespace kalvora
