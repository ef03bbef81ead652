#pragma once
// How one digit added to or taken from one abacus rod moves the beads.
#include <array>

namespace kalvora {

enum class Direction { kAdd, kSubtract };

constexpr Direction Opposite(Direction d) {
  return d == Direction::kAdd ? Direction::kSubtract : Direction::kAdd;
}

// MoveClass flag bits.
constexpr int kMoveEndsOnFour = 1;
constexpr int kMoveFiveComplement = 2;
constexpr int kMoveEndsOnNine = 4;
constexpr int kMoveCarry = 8;

// Flags of adding (or subtracting) digit d on a rod showing c, both 0..9.
int MoveClass(int c, int d, Direction direction);

// TechniqueClass values: exactly one per step.
constexpr int kTechDirectSmall = 1;
constexpr int kTechDirectFive = 2;
constexpr int kTechDirectLarge = 4;
constexpr int kTechFiveToFive = 8;
constexpr int kTechFiveComplement = 16;
constexpr int kTechTenFromBelowFive = 32;
constexpr int kTechTenLarge = 64;
constexpr int kTechTenWithFive = 128;
constexpr int kTechTenSmallToTen = 256;
constexpr int kTechTenSmall = 512;
constexpr int kTechTenAndFiveComplement = 1024;
constexpr int kTechZero = 2048;
constexpr int kTechCarryClasses = kTechTenFromBelowFive | kTechTenLarge | kTechTenWithFive |
                                  kTechTenSmallToTen | kTechTenSmall | kTechTenAndFiveComplement;
constexpr int kTechFiveClasses = kTechFiveToFive | kTechFiveComplement | kTechTenAndFiveComplement;

int TechniqueClass(int c, int d, Direction direction);

// Digits of |value|, index k being the 10^k place, up to the ninth place.
using PlaceDigits = std::array<int, 10>;
PlaceDigits DigitsOf(long long value);

}  // namespace kalvora
