#pragma once
// The bead moves of one addition on the two rods of the abacus presentation,
// read from the bead-move table.
#include <optional>
#include <vector>

#include "core/app/ConfigFiles.h"

namespace kalvora {

struct RodDigits {
  int tens = 0;
  int ones = 0;
  bool operator==(const RodDigits&) const = default;
};

// The last two digits of the total. A carry past the tens rod goes to a rod the
// picture leaves out and a borrow comes from there, so a total of 100 or more
// shows its last two digits and a negative total its complement, as the two
// right-hand rods of a real abacus would.
RodDigits RodDigitsOf(int total);

struct RodBeads {
  bool heaven = false;
  int earth = 0;  // earth beads 1..earth are set
};
RodBeads BeadsOf(int digit);
bool IsBeadSet(const RodBeads& beads, int bead);

enum class Rod { kTens, kOnes };

// One animated move: `move` beads (±1..±4 earth, ±5 heaven) on a rod that
// shows `digit` before it.
struct RodMove {
  Rod rod = Rod::kOnes;
  int digit = 0;
  int move = 0;
  bool operator==(const RodMove&) const = default;
};

inline constexpr int kCarry = 10;
inline constexpr int kBorrow = -10;

// Row for a ones digit 0..9 and a value 1..9 (slots 0..8) or -1..-9 (slots
// 9..17); none for other values, which the table does not cover.
std::optional<int> BeadMoveRowIndex(int onesDigit, int value);

// The moves that add value to total: a borrow first (only when the row starts
// with one and holds no carry), then the ones-rod moves in row order, then a
// carry (only from the second or third place). A carry or borrow is carried
// out on the tens rod by that rod's own row for adding or taking away one, so
// that 4 + 1 and 5 - 1 move the heaven bead as they do on an abacus.
std::vector<RodMove> PlanBeadMoves(const BeadMoveTable& table, int total, int value);

}  // namespace kalvora
