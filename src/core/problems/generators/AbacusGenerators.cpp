/*
 * Dispatches a type code to its generator through one table, and separately tells whether a digit
 * and number count suit a code. Whether a code is known and which function runs come from the same
 * lookup, so they cannot disagree. The fit check does not read the table but has its own lists of
 * codes.
 */
#include "core/problems/generators/AbacusGenerators.h"

#include <algorithm>
#include <initializer_list>

namespace kalvora {
namespace {

using Generate = bool (*)(int type, GeneratorContext& ctx);

struct TypeEntry {
  int type;
  Generate generate;
};

// Type 2 needs no type code of its own.
constexpr Generate kCarryNoFive = [](int, GeneratorContext& ctx) {
  return GenerateCarryNoFive(ctx);
};

// Several generators treat the last of their codes as the fallback: GenerateMasked takes anything
// but 202 as 203, and GenerateFixed anything but 119 and 120 as 121. A new row therefore needs a
// matching branch in its generator, and its limits in GeneratorFitProblem.
constexpr TypeEntry kTypes[] = {
    {2, kCarryNoFive},
    {10, GenerateAlternating},
    {20, GenerateAlternating},
    {30, GenerateAlternating},
    {40, GenerateAlternating},
    {50, GenerateAlternating},
    {28, GeneratePairStart},
    {43, GeneratePairStart},
    {56, GeneratePairStart},
    {105, GenerateZeroEnding},
    {106, GenerateZeroEnding},
    {107, GenerateZeroEnding},
    {111, GenerateRepeatedDigit},
    {112, GenerateRepeatedDigit},
    {119, GenerateFixed},
    {120, GenerateFixed},
    {121, GenerateFixed},
    {202, GenerateMasked},
    {203, GenerateMasked},
};

const TypeEntry* FindType(int type) {
  for (const auto& entry : kTypes) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

bool IsOneOf(int type, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

bool IsAbacusGeneratorType(int type) {
  return FindType(type) != nullptr;
}

bool GenerateAbacusQuestion(int type, GeneratorContext& ctx) {
  const TypeEntry* entry = FindType(type);
  // An unknown code gives false, the same result as a question that failed.
  return entry && entry->generate(type, ctx);
}

// Reports only the first mismatch, with the limits of single codes ahead of the general ones: type
// 28 with 6 numbers of 2 digits is told about the count, not the digits.
const char* GeneratorFitProblem(int type, int digits, int numberCount) {
  if (IsOneOf(type, {119, 120}) && numberCount != 3) return "needs exactly 3 numbers";
  if (type == 121 && numberCount != 2) return "needs exactly 2 numbers";
  if (IsOneOf(type, {28, 43, 56}) && (numberCount < 2 || numberCount > 5)) {
    return "needs 2 to 5 numbers";
  }
  // Every ten balanced numbers hold one that ends in 0.
  if (IsOneOf(type, {105, 106}) && numberCount > 19) {
    return "cannot have only one number ending in 0 with 20 or more numbers";
  }
  const bool oneDigit = IsOneOf(type, {28, 43, 56, 119, 120, 121});
  const bool twoDigits = IsOneOf(type, {105, 106, 107, 111, 112});
  if (oneDigit && digits != 1) return "makes one-digit numbers";
  if (twoDigits && digits != 2) return "makes two-digit numbers";
  if (digits < 1 || digits > 3) return "digits other than 1 to 3 are generated as 1";
  if (numberCount < 1 || numberCount > 30) return "numbers per question must be 1 to 30";
  return nullptr;
}

}  // namespace kalvora
