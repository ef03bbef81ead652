// The bead moves of one addition, and the demo station's bead-move table
// checked against a simulated pair of rods.
#include <gtest/gtest.h>

#include <cstdio>

#include "AbacusFakes.h"
#include "core/exam/AbacusMoves.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

// The table has 18 rows for each digit: values 1 to 9 first, then -1 to -9. Digit 5 with value 7
// is 5 * 18 + 6 = 96, and digit 9 with -9 is 9 * 18 + 17 = 179, the last row. A zero, a value of
// two digits or a digit outside 0 to 9 has no row.
TEST(AbacusMoves, RowOfADigitAndAValue) {
  struct {
    int digit, value;
    std::optional<int> row;
  } cases[] = {{0, 1, 0},
               {0, 9, 8},
               {0, -1, 9},
               {0, -9, 17},
               {5, 7, 96},
               {9, -9, 179},
               {3, 0, std::nullopt},
               {3, 10, std::nullopt},
               {3, -10, std::nullopt},
               {10, 1, std::nullopt},
               {-1, 1, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(BeadMoveRowIndex(c.digit, c.value), c.row) << c.digit << " " << c.value;
  }
}

// The rods show the total modulo 100, brought into 0 to 99: -3 gives 97 and -101 gives 99. The C++
// remainder alone would stay negative.
TEST(AbacusMoves, RodsShowTheLastTwoDigitsAndNegativeTotalsAsTheirComplement) {
  struct {
    int total;
    RodDigits rods;
  } cases[] = {{0, {0, 0}},   {7, {0, 7}},  {12, {1, 2}}, {99, {9, 9}},   {100, {0, 0}},
               {123, {2, 3}}, {-1, {9, 9}}, {-3, {9, 7}}, {-100, {0, 0}}, {-101, {9, 9}}};
  for (const auto& c : cases) EXPECT_EQ(RodDigitsOf(c.total), c.rods) << c.total;
}

// The row under test, and the direct rows the tens rod needs for its carry and borrow.
BeadMoveTable TableWith(int digit, int value, BeadMoveRow row) {
  BeadMoveTable t{};
  // Tens digits 0 and 1 are enough because the totals used with this table are 5 and 13. All other
  // rows stay zero and move nothing.
  for (int tens : {0, 1}) {
    t[*BeadMoveRowIndex(tens, 1)] = {1, 0, 0};
    t[*BeadMoveRowIndex(tens, -1)] = {-1, 0, 0};
  }
  t[*BeadMoveRowIndex(digit, value)] = row;
  return t;
}

TEST(AbacusMoves, BorrowOnlyFirstCarryOnlyLaterAndTheOnesMovesInRowOrder) {
  using R = Rod;
  // In a row, -10 borrows and counts only in the first place, and 10 carries and counts only in
  // the second or third. Each expected move names the rod, the digit it shows before the move, and
  // the move. For 5 + 7 the ones go 5 to 0 and 0 to 2, then the tens go 0 to 1.
  struct {
    const char* what;
    int total, value;
    BeadMoveRow row;
    std::vector<RodMove> moves;
  } cases[] = {
      {"5 + 7", 5, 7, {-5, 2, 10}, {{R::kOnes, 5, -5}, {R::kOnes, 0, 2}, {R::kTens, 0, 1}}},
      {"13 - 5", 13, -5, {-10, 5, 0}, {{R::kTens, 1, -1}, {R::kOnes, 3, 5}}},
      {"carry first is no carry", 5, 7, {10, -5, 2}, {{R::kOnes, 5, -5}, {R::kOnes, 0, 2}}},
      {"borrow later is no borrow", 13, -5, {5, -10, 0}, {{R::kOnes, 3, 5}}},
      {"borrow with a carry is none", 13, -5, {-10, 1, 10}, {{R::kOnes, 3, 1}, {R::kTens, 1, 1}}},
      {"empty row", 5, 7, {0, 0, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The row is filed under the ones digit alone: a total of 13 with -5 uses the row of 3 and -5.
    const BeadMoveTable t = TableWith(RodDigitsOf(c.total).ones, c.value, c.row);
    EXPECT_EQ(PlanBeadMoves(t, c.total, c.value), c.moves);
  }
}

TEST(AbacusMoves, NumbersOutsideTheTableMoveNothing) {
  const BeadMoveTable table = ParseBeadMoveTable(test::DemoBeadMoveFile());
  // The demo table is complete, so an empty plan here comes from the value and not from empty
  // rows.
  for (int value : {0, 10, -10, 25, -37}) EXPECT_TRUE(PlanBeadMoves(table, 5, value).empty());
}

// One rod of the abacus with real beads: a move that the beads cannot make fails.
struct SimulatedRod {
  bool heaven = false;
  int earth = 0;
  explicit SimulatedRod(int digit) : heaven(digit >= 5), earth(digit % 5) {}
  int Digit() const { return (heaven ? 5 : 0) + earth; }
  bool Apply(int move) {
    if (move == 5 || move == -5) {
      // Setting a heaven bead that is already set fails, and so does clearing one that is not.
      if (heaven == (move > 0)) return false;
      heaven = move > 0;
      return true;
    }
    // Earth beads must stay within 0 to 4, so +2 on 3 fails. A zero move fails as well, since a
    // plan should list real moves only.
    if (move == 0 || move < -4 || move > 4 || earth + move < 0 || earth + move > 4) return false;
    earth += move;
    return true;
  }
};

struct LabelledRow {
  int digit, value;
  BeadMoveRow moves;
};

// Reads the file a second way, keeping the digit and value columns as labels, so that the parsed
// table can be checked against them. A malformed line is reported with EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::vector<LabelledRow> DemoRows() {
  std::vector<LabelledRow> rows;
  for (const std::string& line : SplitLines(test::DemoBeadMoveFile())) {
    if (line.empty() || line[0] == '!') continue;
    LabelledRow r{};
    EXPECT_EQ(std::sscanf(line.c_str(), "%d%d%d%d%d", &r.digit, &r.value, &r.moves[0], &r.moves[1],
                          &r.moves[2]),
              5)
        << line;
    rows.push_back(r);
  }
  return rows;
}

TEST(DemoBeadMoveTable, FitsTheReaderAndLabelsEveryRowWithItsDigitAndValue) {
  const std::string file = test::DemoBeadMoveFile();
  EXPECT_LE(file.size(), 4096u) << "the station reads no further";
  EXPECT_EQ(file[0], '!') << "a comment line first";
  for (const std::string& line : SplitLines(file)) EXPECT_LE(line.size(), 259u);
  const std::vector<LabelledRow> rows = DemoRows();
  // Must stop the test on a wrong count, since the loop below indexes rows up to kBeadMoveRows.
  ASSERT_EQ(rows.size(), static_cast<size_t>(kBeadMoveRows));
  const BeadMoveTable table = ParseBeadMoveTable(file);
  for (int i = 0; i < kBeadMoveRows; ++i) {
    const int digit = i / 18, slot = i % 18;
    EXPECT_EQ(rows[i].digit, digit) << i;
    // Slots 0 to 8 stand for 1 to 9 and slots 9 to 17 for -1 to -9. Row 96 has slot 6 and so value
    // 7.
    EXPECT_EQ(rows[i].value, slot < 9 ? slot + 1 : 8 - slot) << i;
    EXPECT_EQ(table[i], rows[i].moves) << i;
  }
}

TEST(DemoBeadMoveTable, EveryRowAddsItsValueOnARealPairOfRods) {
  const BeadMoveTable table = ParseBeadMoveTable(test::DemoBeadMoveFile());
  for (const LabelledRow& r : DemoRows()) {
    SCOPED_TRACE(std::to_string(r.digit) + " + " + std::to_string(r.value));
    const BeadMoveRow& m = r.moves;
    // The two places the presentation honours them, and only when needed.
    const bool carry = r.digit + r.value > 9, borrow = r.digit + r.value < 0;
    // A carry mark must be present exactly when the sum leaves the rod: 5 + 7 = 12 needs one, 3 -
    // 5 = -2 needs a borrow instead.
    EXPECT_EQ(m[1] == kCarry || m[2] == kCarry, carry);
    EXPECT_EQ(m[0] == kBorrow, borrow);
    EXPECT_NE(m[0], kCarry);
    EXPECT_TRUE(m[1] != kBorrow && m[2] != kBorrow);
    // Each row runs under every tens digit, so the carry also meets a 9 and the borrow a 0: 95 + 7
    // must end at 02, and 3 - 5 at 98.
    for (int tens = 0; tens <= 9; ++tens) {
      const int total = 10 * tens + r.digit;
      SimulatedRod rods[2] = {SimulatedRod(tens), SimulatedRod(r.digit)};
      for (const RodMove& move : PlanBeadMoves(table, total, r.value)) {
        SimulatedRod& rod = rods[move.rod == Rod::kTens ? 0 : 1];
        // The digit in the plan must be what the rod shows at that moment, after the moves before
        // it and not at the start.
        EXPECT_EQ(rod.Digit(), move.digit) << "tens " << tens;
        EXPECT_TRUE(rod.Apply(move.move)) << "tens " << tens << " move " << move.move;
      }
      const RodDigits expected = RodDigitsOf(total + r.value);
      EXPECT_EQ(rods[0].Digit(), expected.tens) << "tens " << tens;
      EXPECT_EQ(rods[1].Digit(), expected.ones) << "tens " << tens;
    }
  }
}

}  // namespace
}  // namespace kalvora
