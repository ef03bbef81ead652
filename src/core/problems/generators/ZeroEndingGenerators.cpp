// Balanced two-digit questions in which chosen numbers end in 0.
#include <algorithm>

#include "core/problems/generators/AbacusGenerators.h"
#include "core/problems/generators/BalancedGenerator.h"

namespace kalvora {
namespace {

constexpr int kTwoDigits = 2;

int CountEndingInZero(const BalancedDigits& d, int n) {
  return static_cast<int>(std::count(d.low.begin(), d.low.begin() + n, 0));
}

// 105 and 106: exactly one of the numbers ends in 0; when none does, one of
// the first four (105) or three (106) is made to.
bool BuildOneZero(int type, GeneratorContext& ctx, BalancedDigits& d) {
  if (!BuildBalancedDigits(ctx, kTwoDigits, d)) return false;
  const int n = ctx.numberCount;
  const int zeros = CountEndingInZero(d, n);
  if (zeros >= 2) return false;
  if (zeros == 0 && n > 0) {
    // Only a number that is flashed may carry the zero.
    const int last = std::min(type == 105 ? 4 : 3, n);
    d.low[ctx.random.PickInRange(1, last, 0) - 1] = 0;
  }
  return true;
}

// 107: numbers 1 and 3 end in 0, number 2 does not.
bool BuildFirstAndThirdZero(GeneratorContext& ctx, BalancedDigits& d) {
  if (!BuildBalancedDigits(ctx, kTwoDigits, d) || d.low[1] == 0) return false;
  d.low[0] = 0;
  d.low[2] = 0;
  return true;
}

}  // namespace

bool GenerateZeroEnding(int type, GeneratorContext& ctx) {
  BalancedDigits d;
  bool ok = WithRestarts(ctx, [&] {
    return type == 107 ? BuildFirstAndThirdZero(ctx, d) : BuildOneZero(type, ctx, d);
  });
  if (ok) PutBalancedNumbers(d, kTwoDigits, ctx.numberCount, ctx.question);
  return ok;
}

}  // namespace kalvora
