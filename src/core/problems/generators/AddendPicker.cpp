/*
 * Draws a number from the leading place down, testing each digit on the rod as it stands once the
 * higher digits have been applied. Both public pickers share one builder and differ in the digit
 * ranges and in the test they hand it. An empty result means that the number could not be drawn,
 * and the caller decides whether to try again.
 */
#include "core/problems/generators/AddendPicker.h"

#include <functional>

namespace kalvora {
namespace {

struct DigitRange {
  int low, high;
};

// Tests a drawn digit at a place against the running total's digits there.
using DigitTest = std::function<bool(int digit, int place, const PlaceDigits& total)>;

int PowerOfTen(int k) {
  int p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

std::optional<int> BuildAddend(RandomSource& random, DigitRange leading, DigitRange others,
                               const AddendRequest& r, const DigitTest& accept) {
  const int sign = r.direction == Direction::kAdd ? 1 : -1;
  // The smallest number of this many digits would already take the total below zero: two digits
  // need a total of at least 10.
  if (r.direction == Direction::kSubtract && r.total < PowerOfTen(r.digits - 1)) return {};
  const PlaceDigits previous = DigitsOf(r.previous);
  PlaceDigits total = DigitsOf(r.total);
  int number = 0;
  for (int k = r.digits - 1; k >= 0; --k) {
    const DigitRange range = k == r.digits - 1 ? leading : others;
    int draws = 0, digit = 0;
    do {
      // A higher digit may leave no digit here that passes, so the draws are bounded. Higher
      // places are not redrawn; the whole number is given up.
      if (++draws > kDrawsPerDigit) return {};
      digit = random.PickInRange(range.low, range.high, previous[k]);
    } while (!accept(digit, k, total));
    number += digit * PowerOfTen(k);
    // The next place must see this digit's effect on the rod above it: adding 1 in the tens to 38
    // makes the total 48 before the ones are drawn.
    total = DigitsOf(r.total + sign * static_cast<long long>(number));
  }
  return number;
}

// Compares the whole flag value and not single bits, so each set lists exact combinations. On a
// rod showing 3, adding 4 has class 2 and passes rule 1 but not rule 0; on 7, adding 7 gives 14,
// class 8 + 2 + 1 = 11, which only the default accepts.
bool RuleAccepts(int rule, int moveClass, int place, int digits, const PlaceDigits& total) {
  auto in = [moveClass](std::initializer_list<int> set) {
    for (int v : set) {
      if (v == moveClass) return true;
    }
    return false;
  };
  // A carry into a rod showing 4 or 9 would need a complement there.
  bool carryBlocked = place != digits - 1 && (total[place + 1] == 4 || total[place + 1] == 9);
  switch (rule) {
    case kRuleDirectOnly:
      return in({0, 1, 4});
    case kRuleFiveComplement:
      return in({0, 1, 2, 4});
    case kRuleCarryNoFive:
      return carryBlocked ? in({0, 1, 4}) : in({0, 1, 4, 8, 9});
    case kRuleAllButCombined:
      return carryBlocked ? in({0, 1, 2, 4}) : in({0, 1, 2, 4, 8, 9});
    default:
      return true;
  }
}

// Only the nine picker knows rule 4; the others accept everything under it.
int EffectiveRule(PickerKind kind, int rule) {
  if (rule == kRuleAllButCombined && kind != PickerKind::kNine) return kRuleAnything;
  return rule;
}

}  // namespace

std::optional<int> PickAddend(RandomSource& random, PickerKind kind, int rule,
                              const AddendRequest& request) {
  DigitRange leading{1, 9}, others{0, 9};
  switch (kind) {
    case PickerKind::kFullRange:
      break;
    case PickerKind::kFive:
      leading = others = {1, 5};
      break;
    case PickerKind::kFour:
      leading = others = {1, 4};
      break;
    case PickerKind::kNine:
      leading = others = {1, 9};
      break;
  }
  const int effective = EffectiveRule(kind, rule);
  return BuildAddend(random, leading, others, request,
                     [&](int digit, int place, const PlaceDigits& total) {
                       int cls = MoveClass(total[place], digit, request.direction);
                       return RuleAccepts(effective, cls, place, request.digits, total);
                     });
}

std::optional<int> PickMaskedAddend(RandomSource& random, int techniqueMask,
                                    const AddendRequest& request) {
  return BuildAddend(random, {1, 9}, {0, 9}, request,
                     [&](int digit, int place, const PlaceDigits& total) {
                       int cls = TechniqueClass(total[place], digit, request.direction);
                       // A technique class is a single bit, so one AND tells whether the mask
                       // allows it.
                       if ((cls & techniqueMask) == 0) return false;
                       if (place == request.digits - 1 || (cls & kTechCarryClasses) == 0)
                         return true;
                       int next = total[place + 1];
                       // A carry into 9 is refused under every mask, one into 4 only when the mask
                       // has no five technique. With mask 202 and a total of 48 after the tens
                       // digit, adding 2 is refused because the tens rod shows 4.
                       return next != 9 && (next != 4 || (techniqueMask & kTechFiveClasses) != 0);
                     });
}

}  // namespace kalvora
