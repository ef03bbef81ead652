#pragma once
// Conditions over the numbers 1..n of a finished question.
#include "core/problems/generators/Question.h"

namespace kalvora {

// D = 2: no number with equal tens and ones; D = 3: no two equal digits in a
// number. D = 1 always passes.
bool HasDistinctDigits(const Question& q, int n, int digits);

// No number from the second on needs the five-complement at any of its places,
// taken against the running total of the numbers before it.
bool HasNoFiveComplement(const Question& q, int n, int digits);

// At least one such step carries to the next rod.
bool HasSomeCarry(const Question& q, int n, int digits);

}  // namespace kalvora
