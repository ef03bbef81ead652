// Generators whose numbers alternate between adding and subtracting.
#include <cstdlib>

#include "core/problems/generators/AbacusGenerators.h"
#include "core/problems/generators/AddendPicker.h"

namespace kalvora {
namespace {

// An odd count gives the planned direction one try more than the other, 51 against 50.
constexpr int kAlternatingAttempts = 101;
constexpr int kRepeatedDigitAttempts = 20;

// The value is kept without its sign, which is in the direction.
struct Built {
  int value = 0;
  Direction direction = Direction::kAdd;
};

// Tries the planned direction first and then keeps alternating.
template <typename Pick>
bool PickAlternating(Direction planned, int attempts, Pick pick, Built& out) {
  Direction dir = planned;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (auto v = pick(dir)) {
      // Written only on success, so during failed tries the caller's pick still avoids the same
      // previous number.
      out = {*v, dir};
      return true;
    }
    // A subtraction from too small a total fails, and the flip then adds instead. Two neighbours
    // can thus have the same sign.
    dir = Opposite(dir);
  }
  return false;
}

bool HasSubtraction(const Question& q, int n) {
  for (int i = 1; i <= n; ++i) {
    if (q.values[i] < 0) return true;
  }
  return false;
}

bool HasOnesDigit(const Question& q, int n, int low, int high) {
  for (int i = 1; i <= n; ++i) {
    // Without abs, -7 % 10 would be -7 and fall outside the range.
    int ones = std::abs(q.values[i]) % 10;
    if (ones >= low && ones <= high) return true;
  }
  return false;
}

bool AlternatingConditionHolds(int type, const Question& q, int n) {
  if (n < 3) return true;
  // Needed because the flip in PickAlternating can leave a question with additions only. Questions
  // of one or two numbers are exempt.
  if (!HasSubtraction(q, n)) return false;
  if (type == 10 || type == 20) return HasOnesDigit(q, n, 6, 9);
  if (type == 40) return HasOnesDigit(q, n, 5, 5);
  return true;
}

PickerKind PickerFor(int type, bool firstNumber) {
  switch (type) {
    case 10:
      return PickerKind::kFullRange;
    case 20:
      return PickerKind::kNine;
    case 30:
      return firstNumber ? PickerKind::kNine : PickerKind::kFive;
    case 40:
      return PickerKind::kFive;
    default:
      return PickerKind::kFour;
  }
}

bool BuildAlternating(int type, GeneratorContext& ctx) {
  Question& q = ctx.question;
  long long total = 0;
  // The first number cannot come out negative even after a flip, as PickAddend refuses to subtract
  // from a total of 0.
  Built last{0, Direction::kSubtract};  // so that the first number is added
  for (int i = 1; i <= ctx.numberCount; ++i) {
    const PickerKind kind = PickerFor(type, i == 1);
    auto pick = [&](Direction dir) {
      return PickAddend(ctx.random, kind, kRuleDirectOnly, {dir, ctx.digits, last.value, total});
    };
    if (!PickAlternating(Opposite(last.direction), kAlternatingAttempts, pick, last)) return false;
    q.values[i] = last.direction == Direction::kSubtract ? -last.value : last.value;
    total += q.values[i];
  }
  return AlternatingConditionHolds(type, q, ctx.numberCount);
}

}  // namespace

bool GenerateAlternating(int type, GeneratorContext& ctx) {
  return WithRestarts(ctx, [&] { return BuildAlternating(type, ctx); });
}

// Each number repeats one digit g drawn on a single rod (11·g) or puts it on
// the tens (10·g); a number that cannot be drawn ends the question early, as
// the station always did.
bool GenerateRepeatedDigit(int type, GeneratorContext& ctx) {
  Question& q = ctx.question;
  // The loop may stop early, and the places it did not reach must then read as 0.
  q.values.fill(0);
  const int factor = type == 111 ? 11 : 10;
  // Adds up the digits g, not the numbers shown. For type 111, digits 3 and -2 give 33 and -22
  // while the rod goes from 3 to 1. The direct-only rule accepts no carry or borrow, so it stays
  // within 0 to 9.
  long long rod = 0;
  Built last{0, Direction::kSubtract};
  for (int i = 1; i <= ctx.numberCount; ++i) {
    auto pick = [&](Direction dir) {
      return PickAddend(ctx.random, PickerKind::kFullRange, kRuleDirectOnly,
                        {dir, 1, last.value, rod});
    };
    if (!PickAlternating(Opposite(last.direction), kRepeatedDigitAttempts, pick, last)) break;
    const int g = last.direction == Direction::kSubtract ? -last.value : last.value;
    q.values[i] = factor * g;
    rod += g;
  }
  return true;
}

}  // namespace kalvora
