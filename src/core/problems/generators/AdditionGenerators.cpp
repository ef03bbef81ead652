// Generators whose numbers are all added and which train carries.
#include <array>
#include <utility>

#include "core/problems/generators/AbacusGenerators.h"
#include "core/problems/generators/AddendPicker.h"
#include "core/problems/generators/QuestionChecks.h"

namespace kalvora {
namespace {

// Tries per number. Each one starts again from the leading digit, which gets past a leading digit
// that left no choice below it.
constexpr int kMaskedAttempts = 100;
constexpr int kMinPairQuestion = 2, kMaxPairQuestion = 5;

using Pair = std::pair<int, int>;

// Each pair sums to 10 or more and needs no five complement. {6, 9} makes 15 and belongs here,
// while {6, 8} makes 14 and is in the combined table.
constexpr std::array<Pair, 32> kTenComplementPairs = {{
    {1, 9}, {2, 8}, {3, 7}, {4, 6}, {6, 4}, {7, 3}, {8, 2}, {9, 1}, {4, 7}, {4, 8}, {4, 9},
    {3, 8}, {3, 9}, {2, 9}, {9, 6}, {9, 7}, {9, 8}, {8, 7}, {8, 9}, {7, 8}, {7, 9}, {6, 9},
    {6, 5}, {7, 5}, {8, 5}, {9, 5}, {9, 2}, {9, 3}, {9, 4}, {8, 3}, {8, 4}, {7, 4},
}};
// Both digits are below 5 and sum to 5 to 7, so the second needs the five bead but no carry.
constexpr std::array<Pair, 8> kFiveComplementPairs = {{
    {1, 4},
    {2, 3},
    {2, 4},
    {3, 2},
    {3, 4},
    {4, 1},
    {4, 2},
    {4, 3},
}};
// Sums of 11 to 14 from two digits of 5 or more, the second above 5: the carry and the five
// complement fall in one move.
constexpr std::array<Pair, 8> kCombinedComplementPairs = {{
    {5, 6},
    {5, 7},
    {5, 8},
    {5, 9},
    {6, 7},
    {6, 8},
    {7, 6},
    {8, 6},
}};

constexpr int kMask202 = kTechDirectSmall | kTechDirectFive | kTechDirectLarge |
                         kTechTenFromBelowFive | kTechTenLarge | kTechTenWithFive |
                         kTechTenSmallToTen | kTechTenSmall | kTechZero;
// The 202 mask without the two carries made by adding 1 to 4. Neither mask has a five technique,
// so PickMaskedAddend also refuses carries into a rod showing 4.
constexpr int kMask203 = kTechDirectSmall | kTechDirectFive | kTechDirectLarge |
                         kTechTenFromBelowFive | kTechTenLarge | kTechTenWithFive | kTechZero;

// Adds numbers from..n, each drawn by pick(previous, total); false when one fails.
template <typename Pick>
bool AddNumbers(GeneratorContext& ctx, int from, Pick pick) {
  Question& q = ctx.question;
  long long total = 0;
  // Numbers before `from` must already be in place; they count towards the total the picker sees.
  for (int i = 1; i < from; ++i) total += q.values[i];
  for (int i = from; i <= ctx.numberCount; ++i) {
    auto v = pick(i > 1 ? q.values[i - 1] : 0, total);
    if (!v) return false;
    q.values[i] = *v;
    total += *v;
  }
  return true;
}

}  // namespace

bool GenerateCarryNoFive(GeneratorContext& ctx) {
  const int n = ctx.numberCount, d = ctx.digits;
  return WithRestarts(ctx, [&] {
    bool built = AddNumbers(ctx, 1, [&](int previous, long long total) {
      return PickAddend(ctx.random, PickerKind::kFullRange, kRuleCarryNoFive,
                        {Direction::kAdd, d, previous, total});
    });
    // The picker judges one digit at a time, so rules on the whole question are checked
    // afterwards, and only when every number was drawn.
    return built && HasDistinctDigits(ctx.question, n, d) &&
           HasNoFiveComplement(ctx.question, n, d);
  });
}

bool GenerateMasked(int type, GeneratorContext& ctx) {
  const int mask = type == 202 ? kMask202 : kMask203;
  const int n = ctx.numberCount, d = ctx.digits;
  return WithRestarts(ctx, [&] {
    bool built = AddNumbers(ctx, 1, [&](int previous, long long total) -> std::optional<int> {
      for (int attempt = 0; attempt < kMaskedAttempts; ++attempt) {
        if (auto v = PickMaskedAddend(ctx.random, mask, {Direction::kAdd, d, previous, total})) {
          return v;
        }
      }
      // An empty result makes AddNumbers give up this build of the question.
      return {};
    });
    return built && HasDistinctDigits(ctx.question, n, d) && HasSomeCarry(ctx.question, n, d);
  });
}

// One-digit questions of 2 to 5 numbers; other counts do not fit these rules.
bool GeneratePairStart(int type, GeneratorContext& ctx) {
  const int n = ctx.numberCount;
  // Two values are written below whatever the count, so a count of 1 has to be turned away first.
  if (n < kMinPairQuestion || n > kMaxPairQuestion) return false;
  const Pair* pairs = type == 28   ? kTenComplementPairs.data()
                      : type == 43 ? kFiveComplementPairs.data()
                                   : kCombinedComplementPairs.data();
  const int count = type == 28 ? 32 : 8;
  // The later numbers may use what the pair trains but nothing harder: type 43 still refuses class
  // 11, carry and five complement together, which type 56 allows.
  const int rule = type == 28 ? kRuleCarryNoFive : type == 43 ? kRuleAllButCombined : kRuleAnything;
  return WithRestarts(ctx, [&] {
    const Pair& p = pairs[ctx.random.PickInRange(0, count - 1, -1)];
    ctx.question.values[1] = p.first;
    ctx.question.values[2] = p.second;
    // The third number avoids the pair's second digit and starts from the pair's sum. With two
    // numbers nothing is drawn and the pair is the question.
    return AddNumbers(ctx, 3, [&](int previous, long long total) {
      return PickAddend(ctx.random, PickerKind::kNine, rule, {Direction::kAdd, 1, previous, total});
    });
  });
}

}  // namespace kalvora
