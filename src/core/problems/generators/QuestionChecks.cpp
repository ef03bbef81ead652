/*
 * Tests a finished question for repeated digits inside a number and for the bead moves its
 * additions and subtractions call for. The two move checks share one walk over the question, which
 * replays the running total and stops at the first step with a wanted flag.
 */
#include "core/problems/generators/QuestionChecks.h"

#include <cstdlib>

#include "core/problems/generators/MoveRules.h"

namespace kalvora {
namespace {

// True when some step's MoveClass has any of the flags.
bool AnyStepHas(const Question& q, int n, int digits, int flags) {
  long long total = q.values[1];
  for (int i = 2; i <= n; ++i) {
    const PlaceDigits rod = DigitsOf(total);
    const PlaceDigits number = DigitsOf(q.values[i]);
    const Direction dir = q.values[i] < 0 ? Direction::kSubtract : Direction::kAdd;
    for (int k = 0; k < digits; ++k) {
      if (MoveClass(rod[k], number[k], dir) & flags) return true;
    }
    // Added only after the step is judged: for 4 then 3, the 3 is classed against a total of 4,
    // not 7.
    total += q.values[i];
  }
  return false;
}

}  // namespace

bool HasDistinctDigits(const Question& q, int n, int digits) {
  for (int i = 1; i <= n; ++i) {
    const PlaceDigits d = DigitsOf(q.values[i]);
    if (digits == 2 && d[1] == d[0]) return false;
    if (digits == 3 && (d[2] == d[1] || d[2] == d[0] || d[1] == d[0])) return false;
  }
  return true;
}

bool HasNoFiveComplement(const Question& q, int n, int digits) {
  return !AnyStepHas(q, n, digits, kMoveFiveComplement);
}

bool HasSomeCarry(const Question& q, int n, int digits) {
  return AnyStepHas(q, n, digits, kMoveCarry);
}

}  // namespace kalvora
