#include "core/problems/generators/MoveRules.h"

namespace kalvora {
namespace {

int AddingMoveClass(int c, int d) {
  int s = c + d;
  int flags = 0;
  if (s >= 10) flags |= kMoveCarry;
  bool fiveWithoutCarry = c < 5 && d < 5 && s >= 5;
  bool fiveWithCarry = d > 5 && c >= 5 && s < 15;
  if (fiveWithoutCarry || fiveWithCarry) flags |= kMoveFiveComplement;
  if (s % 10 == 4) flags |= kMoveEndsOnFour;
  if (s % 10 == 9) flags |= kMoveEndsOnNine;
  return flags;
}

int AddingTechniqueClass(int c, int d) {
  int s = c + d;
  if (d == 0) return kTechZero;
  if (s < 10) {
    if (d == 5) return kTechDirectFive;
    if (d > 5) return kTechDirectLarge;
    if (c < 5 && s == 5) return kTechFiveToFive;
    if (c < 5 && s > 5) return kTechFiveComplement;
    return kTechDirectSmall;
  }
  if (d == 5) return kTechTenWithFive;
  if (d > 5) {
    if (c >= 5 && s < 15) return kTechTenAndFiveComplement;
    if (c < 5 && s == 10) return kTechTenFromBelowFive;
    return kTechTenLarge;
  }
  return s == 10 ? kTechTenSmallToTen : kTechTenSmall;
}

}  // namespace

int MoveClass(int c, int d, Direction direction) {
  // Taking d from c moves the beads as adding d to the rod's complement 9 - c.
  return AddingMoveClass(direction == Direction::kAdd ? c : 9 - c, d);
}

int TechniqueClass(int c, int d, Direction direction) {
  // Taking d from c undoes adding d to the rod that shows the result.
  return AddingTechniqueClass(direction == Direction::kAdd ? c : ((c - d) % 10 + 10) % 10, d);
}

PlaceDigits DigitsOf(long long value) {
  PlaceDigits digits{};
  unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  for (int& d : digits) {
    d = static_cast<int>(v % 10);
    v /= 10;
  }
  return digits;
}

}  // namespace kalvora
