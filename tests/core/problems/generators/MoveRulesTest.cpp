/*
 * Checks how single-digit steps on a rod are classified, and how numbers are picked under those
 * rules. MoveClass is compared with a full table for adding and subtracting, and TechniqueClass
 * with chosen values and with the carry condition. The picker tests draw from a seeded source, so
 * their numbers repeat from run to run, and they examine the digits of the result or expect none
 * when no number can fit.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/problems/generators/AddendPicker.h"
#include "core/problems/generators/MoveRules.h"

namespace kalvora {
namespace {

TEST(MoveRules, MoveClassOfAddingMatchesTheBeadTable) {
  // Row: rod shows c; column: digit d added.
  constexpr int kTable[10][10] = {
      {0, 0, 0, 0, 1, 0, 0, 0, 0, 4},    {0, 0, 0, 1, 2, 0, 0, 0, 4, 8},
      {0, 0, 1, 2, 2, 0, 0, 4, 8, 8},    {0, 1, 2, 2, 2, 0, 4, 8, 8, 8},
      {1, 2, 2, 2, 2, 4, 8, 8, 8, 8},    {0, 0, 0, 0, 4, 8, 10, 10, 10, 11},
      {0, 0, 0, 4, 8, 8, 10, 10, 11, 8}, {0, 0, 4, 8, 8, 8, 10, 11, 8, 8},
      {0, 4, 8, 8, 8, 8, 11, 8, 8, 8},   {4, 8, 8, 8, 8, 9, 8, 8, 8, 8},
  };
  for (int c = 0; c < 10; ++c) {
    for (int d = 0; d < 10; ++d) {
      EXPECT_EQ(MoveClass(c, d, Direction::kAdd), kTable[c][d]) << c << "+" << d;
      // Subtracting mirrors adding, with the rod read as 9 - c, so one table serves both
      // directions. 0-1 looks up row 9, column 1, and gives 8.
      EXPECT_EQ(MoveClass(c, d, Direction::kSubtract), kTable[9 - c][d]) << c << "-" << d;
    }
  }
}

TEST(MoveRules, NamedCases) {
  EXPECT_EQ(MoveClass(1, 4, Direction::kAdd), 2);
  EXPECT_EQ(MoveClass(5, 6, Direction::kAdd), 10);
  EXPECT_EQ(MoveClass(9, 5, Direction::kAdd), 9);
  EXPECT_EQ(MoveClass(0, 1, Direction::kSubtract), 8);
  EXPECT_EQ(TechniqueClass(4, 1, Direction::kAdd), 8);
  EXPECT_EQ(TechniqueClass(6, 4, Direction::kAdd), 256);
  EXPECT_EQ(TechniqueClass(1, 6, Direction::kSubtract), 1024);
  // Adding 0 has a class of its own, whatever the rod shows.
  for (int c = 0; c < 10; ++c) EXPECT_EQ(TechniqueClass(c, 0, Direction::kAdd), 2048);
}

TEST(MoveRules, TechniqueClassIsOneValueForEveryStep) {
  // Each value is a single bit, unlike MoveClass, where 10 combines 8 and 2. This lets callers
  // join classes into masks.
  const std::set<int> values = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
  struct Case {
    int c, d, cls;
  } cases[] = {{0, 4, 1},   {5, 3, 1},    {2, 3, 8},  {3, 4, 16}, {2, 5, 2},  {3, 6, 4},
               {5, 5, 128}, {5, 9, 1024}, {4, 6, 32}, {3, 9, 64}, {9, 9, 64}, {7, 4, 512}};
  for (const auto& k : cases) EXPECT_EQ(TechniqueClass(k.c, k.d, Direction::kAdd), k.cls);
  for (int c = 0; c < 10; ++c) {
    for (int d = 0; d < 10; ++d) {
      int cls = TechniqueClass(c, d, Direction::kAdd);
      EXPECT_TRUE(values.count(cls)) << c << "+" << d;
      // Carry classes are exactly the additions that pass 9.
      EXPECT_EQ((cls & kTechCarryClasses) != 0, c + d >= 10) << c << "+" << d;
    }
  }
}

TEST(AddendPicker, FullRangeNeverLeadsWithZeroNorRepeatsTheDigitAbove) {
  RandomSource random(3);
  for (int i = 0; i < 2000; ++i) {
    const int digits = 1 + i % 3;
    const int previous = random.PickInRange(0, 999, -1);
    const long long total = random.PickInRange(0, 5000, -1);
    auto v = PickAddend(random, PickerKind::kFullRange, kRuleAnything,
                        {Direction::kAdd, digits, previous, total});
    ASSERT_TRUE(v.has_value());
    const PlaceDigits got = DigitsOf(*v), prev = DigitsOf(previous);
    EXPECT_NE(got[digits - 1], 0) << *v;
    // Nothing may remain above the requested places. For three digits the value is divided by 1000
    // in all, so 999 gives 0 and 1000 would give 1.
    EXPECT_EQ(*v / 10 / (digits == 1 ? 1 : digits == 2 ? 10 : 100), 0) << *v;
    for (int k = 0; k < digits; ++k) EXPECT_NE(got[k], prev[k]) << *v << " after " << previous;
  }
}

TEST(AddendPicker, SubtractionNeedsATotalOfTheNumbersSize) {
  RandomSource random(3);
  // The total is 9, so no two-digit number can be taken from it, and the picker returns no value.
  // The one-digit request below succeeds with the same total.
  EXPECT_FALSE(
      PickAddend(random, PickerKind::kNine, kRuleDirectOnly, {Direction::kSubtract, 2, 0, 9})
          .has_value());
  auto v = PickAddend(random, PickerKind::kNine, kRuleDirectOnly, {Direction::kSubtract, 1, 0, 9});
  ASSERT_TRUE(v.has_value());
  EXPECT_LE(*v, 9);
  // No direct move takes anything from a rod showing 0 or 5 at once.
  EXPECT_FALSE(
      PickAddend(random, PickerKind::kFour, kRuleDirectOnly, {Direction::kSubtract, 1, 0, 5})
          .has_value());
}

}  // namespace
}  // namespace kalvora
