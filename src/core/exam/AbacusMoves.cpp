/*
 * Turns one addition into an ordered list of bead moves on two rods. PlanBeadMoves reduces the
 * total to two digits, finds the table row for the ones digit and value, and copies out its bead
 * entries. Carry and borrow markers become steps of one on the tens rod, taken from that rod's own
 * row. Both digits are updated as moves are appended, because each move records the digit shown
 * before it.
 */
#include "core/exam/AbacusMoves.h"

namespace kalvora {
namespace {

constexpr int kSlotsPerDigit = 18;

bool IsBeadMove(int move) {
  return move != 0 && move != kCarry && move != kBorrow;
}

// The tens rod's own carry or borrow belongs to the rod that is not shown.
void StepTensRod(const BeadMoveTable& table, int step, int& tens, std::vector<RodMove>& out) {
  const std::optional<int> row = BeadMoveRowIndex(tens, step);
  if (!row) return;
  for (int move : table[*row]) {
    if (!IsBeadMove(move)) continue;
    out.push_back({Rod::kTens, tens, move});
    tens += move;
  }
}

}  // namespace

RodDigits RodDigitsOf(int total) {
  // The second modulo lifts a negative remainder into 0..99: -3 becomes 97, shown as 9 and 7.
  const int shown = (total % 100 + 100) % 100;
  return {shown / 10, shown % 10};
}

RodBeads BeadsOf(int digit) {
  if (digit < 0 || digit > 9) return {};
  return {digit >= 5, digit % 5};
}

bool IsBeadSet(const RodBeads& beads, int bead) {
  // Digit 8 has heaven set and earth 3, so beads 0 to 3 are set and bead 4 is not.
  return bead == 0 ? beads.heaven : bead <= beads.earth;
}

std::optional<int> BeadMoveRowIndex(int onesDigit, int value) {
  if (onesDigit < 0 || onesDigit > 9) return std::nullopt;
  int slot;
  if (value >= 1 && value <= 9) {
    slot = value - 1;
  } else if (value >= -9 && value <= -1) {
    // -1 gives slot 9 and -9 gives slot 17, directly after the positive slots.
    slot = 8 - value;
  } else {
    return std::nullopt;
  }
  return onesDigit * kSlotsPerDigit + slot;
}

std::vector<RodMove> PlanBeadMoves(const BeadMoveTable& table, int total, int value) {
  std::vector<RodMove> out;
  RodDigits rods = RodDigitsOf(total);
  const std::optional<int> row = BeadMoveRowIndex(rods.ones, value);
  if (!row) return out;
  const BeadMoveRow& m = table[*row];
  if (m[0] == kBorrow && m[1] != kCarry && m[2] != kCarry) {
    for (int move : m)
      if (move == kBorrow) StepTensRod(table, -1, rods.tens, out);
  }
  for (int move : m) {
    if (!IsBeadMove(move)) continue;
    out.push_back({Rod::kOnes, rods.ones, move});
    rods.ones += move;
  }
  if (m[1] == kCarry || m[2] == kCarry) {
    for (int move : m)
      if (move == kCarry) StepTensRod(table, 1, rods.tens, out);
  }
  return out;
}

}  // namespace kalvora
