#pragma once
// The questions' random source: the C runtime's rand() contract (0..32767),
// computed by our own generator so that a seed gives the same questions on
// every platform.
#include <cstdint>

namespace kalvora {

class RandomSource {
 public:
  static constexpr int kMax = 32767;

  explicit RandomSource(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  int Next();

  // low + (r mod (high - low + 1)), drawn again while it equals `excluded`; an
  // excluded value outside the range excludes nothing.
  int PickInRange(int low, int high, int excluded);

  // k - 1 swaps of items[s] and items[t] over the positions first..last, with
  // s = PickInRange(first, last, previous s) and t = PickInRange(first, last, s).
  template <typename Array>
  void Shuffle(Array& items, int first, int last) {
    int s = first - 1;
    for (int swaps = last - first; swaps > 0; --swaps) {
      s = PickInRange(first, last, s);
      int t = PickInRange(first, last, s);
      auto held = items[s];
      items[s] = items[t];
      items[t] = held;
    }
  }

 private:
  uint32_t state_;
};

}  // namespace kalvora
