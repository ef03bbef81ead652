/*
 * Derives the sum and digit columns from a question's numbers, and compares two questions by sum
 * and numbers alone.
 */
#include "core/problems/generators/QuestionFill.h"

#include <cstdlib>

namespace kalvora {

void FinishQuestion(Question& q, int n) {
  int sum = 0;
  q.ones[0] = q.tens[0] = q.upper[0] = 0;
  for (int i = 1; i < kQuestionSlots; ++i) {
    if (i > n) {
      q.values[i] = q.ones[i] = q.tens[i] = q.upper[i] = 0;
      continue;
    }
    int a = std::abs(q.values[i]);
    sum += q.values[i];
    q.ones[i] = a % 10;
    // Division runs before the remainder: 305 gives 30, then 0, a real zero digit, while 7 gives
    // kNoDigit.
    q.tens[i] = a < 10 ? kNoDigit : a / 10 % 10;
    q.upper[i] = a < 100 ? kNoDigit : a / 100;
  }
  q.values[0] = sum;
}

bool SameQuestion(const Question& a, const Question& b, int n) {
  for (int i = 0; i <= n && i < kQuestionSlots; ++i) {
    if (a.values[i] != b.values[i]) return false;
  }
  return true;
}

}  // namespace kalvora
