/*
 * Cuts each block of ten numbers from one shuffled permutation of 0 to 9, reading it at a
 * different offset for each column. Neighbours in a column then come from different positions, and
 * only the joint between two blocks needs a check and perhaps a reshuffle. An optional swap inside
 * the block loosens the pattern, and the first n entries become the question.
 */
#include "core/problems/generators/BalancedGenerator.h"

namespace kalvora {
namespace {

constexpr int kBlockSize = 10;
using Permutation = std::array<int, kBlockSize + 1>;  // positions 1..10

// Subtracts once only, so x may be at most 20; the largest used here is 9 + 8 = 17.
int Wrap(int x) {
  return x > kBlockSize ? x - kBlockSize : x;
}

// The digits that end the previous block and start this one may not meet in a column.
bool BoundaryClashes(const Permutation& r, const Permutation& p, int digits) {
  // A leading 0 is replaced by the digit five positions on, so the last lead may be r[10] or r[5]
  // and the next p[1] or p[6]. All four pairings are ruled out, whichever is used.
  if (r[10] == p[1] || r[5] == p[1] || r[10] == p[6] || r[5] == p[6]) return true;
  if (digits == 2 && r[6] == p[7]) return true;
  if (digits == 3 && (r[7] == p[8] || r[3] == p[4])) return true;
  return false;
}

void TakeBlockDigits(const Permutation& p, int block, int digits, BalancedDigits& out) {
  for (int j = 0; j < kBlockSize; ++j) {
    int e = block * kBlockSize + j;
    // With the 0 at position 3, entry 2 leads with p[8] instead. The lower columns use other
    // positions, so a number never repeats a digit.
    out.lead[e] = p[j + 1] != 0 ? p[j + 1] : p[Wrap(j + 6)];
    if (digits == 3) {
      out.mid[e] = p[Wrap(j + 8)];
      out.low[e] = p[Wrap(j + 4)];
    } else if (digits == 2) {
      out.low[e] = p[Wrap(j + 7)];
    }
  }
}

// Exchanges two digits of one entry in the middle of the block, at the first
// place from a random start where no column gets equal neighbours.
void SwapStep(GeneratorContext& ctx, int block, int digits, BalancedDigits& d) {
  // Entries 2 to 7 have both neighbours inside the block, and its first and last entries stay as
  // they were, so the boundary check made before the swap still holds. If no place fits, nothing
  // changes.
  int s = ctx.random.PickInRange(2, 6, 0);
  for (int k = s; k <= 7; ++k) {
    int e = block * kBlockSize + k;
    if (digits == 3) {
      if (d.low[e] != d.mid[e - 1] && d.low[e] != d.mid[e + 1] && d.mid[e] != d.low[e - 1] &&
          d.mid[e] != d.low[e + 1]) {
        std::swap(d.low[e], d.mid[e]);
        return;
      }
    } else if (d.low[e] != 0 && d.low[e] != d.lead[e - 1] && d.low[e] != d.lead[e + 1] &&
               d.lead[e] != d.low[e - 1] && d.lead[e] != d.low[e + 1]) {
      std::swap(d.low[e], d.lead[e]);
      return;
    }
  }
}

}  // namespace

bool BuildBalancedDigits(GeneratorContext& ctx, int digits, BalancedDigits& out) {
  bool swapStep = false;
  if (ctx.numberCount % kBlockSize == 0) swapStep = ctx.random.PickInRange(1, 10, 0) != 1;
  swapStep = swapStep && (digits == 2 || digits == 3);
  Permutation previous{};
  for (int block = 0; block < kBalancedEntries / kBlockSize; ++block) {
    Permutation p;
    for (int i = 1; i <= kBlockSize; ++i) p[i] = i - 1;
    ctx.random.Shuffle(p, 1, kBlockSize);
    int reshuffles = 0;
    // The first block has no predecessor; `previous` is still all zeros then.
    while (block > 0 && BoundaryClashes(previous, p, digits)) {
      if (++reshuffles > kMaxBlockReshuffles) return false;
      ctx.random.Shuffle(p, 1, kBlockSize);
    }
    TakeBlockDigits(p, block, digits, out);
    if (swapStep) SwapStep(ctx, block, digits, out);
    previous = p;
  }
  return true;
}

// The caller keeps n within the 100 entries; it is not checked here.
void PutBalancedNumbers(const BalancedDigits& d, int digits, int n, Question& q) {
  for (int i = 1; i <= n; ++i) {
    const int e = i - 1;
    if (digits == 3) {
      q.values[i] = 100 * d.lead[e] + 10 * d.mid[e] + d.low[e];
    } else if (digits == 2) {
      q.values[i] = 10 * d.lead[e] + d.low[e];
    } else {
      q.values[i] = d.lead[e];
    }
  }
}

bool GenerateBalanced(GeneratorContext& ctx) {
  BalancedDigits d;
  if (!BuildBalancedDigits(ctx, ctx.digits, d)) return false;
  PutBalancedNumbers(d, ctx.digits, ctx.numberCount, ctx.question);
  return true;
}

}  // namespace kalvora
