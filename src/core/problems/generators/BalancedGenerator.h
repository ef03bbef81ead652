#pragma once
// Generator type 1: numbers built from shuffled digit permutations, ten at a
// time, so that within each block of ten every digit appears once per column,
// no column repeats a digit from one number to the next (also across blocks)
// and the leading digit is never 0. All numbers are added.
#include <array>

#include "core/problems/generators/QuestionFill.h"

namespace kalvora {

constexpr int kBalancedEntries = 100;

struct BalancedDigits {
  std::array<int, kBalancedEntries> lead{}, mid{}, low{};
};

// Fills 100 candidate entries; false when a block boundary could not be made
// to fit within the reshuffle bound.
bool BuildBalancedDigits(GeneratorContext& ctx, int digits, BalancedDigits& out);

// Number i (1..n) of the question from entry i - 1.
void PutBalancedNumbers(const BalancedDigits& d, int digits, int n, Question& q);

bool GenerateBalanced(GeneratorContext& ctx);

}  // namespace kalvora
