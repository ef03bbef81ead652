#pragma once
// Builds one non-negative number digit by digit, from the leading place down,
// so that every digit's bead move on the running total obeys a rule. The
// caller decides the sign. Each place avoids the previous number's digit there.
#include <optional>

#include "core/problems/generators/MoveRules.h"
#include "core/problems/generators/RandomSource.h"

namespace kalvora {

enum class PickerKind {
  kFullRange,  // leading digit 1..9, others 0..9
  kFive,       // 1..5 at every place
  kFour,       // 1..4
  kNine,       // 1..9
};

// Rules of the pickers above, as MoveClass sets.
constexpr int kRuleDirectOnly = 0;
constexpr int kRuleFiveComplement = 1;
constexpr int kRuleCarryNoFive = 2;     // used with addition
constexpr int kRuleAllButCombined = 4;  // nine picker, used with addition
constexpr int kRuleAnything = -1;       // every class accepted

constexpr int kDrawsPerDigit = 100;

struct AddendRequest {
  Direction direction = Direction::kAdd;
  int digits = 1;       // D
  int previous = 0;     // the question's previous number (0 for the first)
  long long total = 0;  // running total of the question so far
};

std::optional<int> PickAddend(RandomSource& random, PickerKind kind, int rule,
                              const AddendRequest& request);

// Addition only: accepts a digit whose TechniqueClass is in techniqueMask.
std::optional<int> PickMaskedAddend(RandomSource& random, int techniqueMask,
                                    const AddendRequest& request);

}  // namespace kalvora
