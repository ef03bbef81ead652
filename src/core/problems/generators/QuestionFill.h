#pragma once
// Shared steps of every generator: the sum and digit columns of a question,
// and the comparison that keeps a test's questions apart.
#include "core/problems/generators/Question.h"
#include "core/problems/generators/RandomSource.h"

namespace kalvora {

// Upper bounds of the loops that the station restarts until a question fits.
// Far above what a fitting grade needs (see bench/problem_generation.cpp); a
// grade whose rules cannot be met ends in a failed question instead of a hang.
constexpr int kMaxQuestionRestarts = 1000;
constexpr int kMaxBlockReshuffles = 1000;

// What a generator works on; digits and numberCount are already within range.
struct GeneratorContext {
  RandomSource& random;
  int digits;
  int numberCount;
  Question& question;
  long restarts = 0;  // whole-question restarts, for the statistics
};

// values[0] = sum of values[1..n]; digit columns of the absolute values (the
// tens and upper columns hold kNoDigit where a number is too short).
void FinishQuestion(Question& q, int n);

// Two questions differ when their sums or any of their numbers 1..n differ.
bool SameQuestion(const Question& a, const Question& b, int n);

}  // namespace kalvora

namespace kalvora {

// Runs one build of a whole question until it succeeds, within the restart bound.
// Each run starts from cleared numbers.
template <typename Build>
bool WithRestarts(GeneratorContext& ctx, Build build) {
  for (int run = 0; run <= kMaxQuestionRestarts; ++run) {
    if (run > 0) ++ctx.restarts;
    ctx.question.values.fill(0);
    if (build()) return true;
  }
  return false;
}

}  // namespace kalvora
