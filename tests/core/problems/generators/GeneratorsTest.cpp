// Properties of the question generators over many seeded questions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "core/problems/generators/AbacusGenerators.h"
#include "core/problems/generators/BalancedGenerator.h"
#include "core/problems/generators/MoveRules.h"
#include "core/problems/generators/QuestionChecks.h"

namespace kalvora {
namespace {

// Questions drawn per ForEachQuestion call. Some tests need every outcome to turn up at least once
// among them, such as the four sums of type 119, so a much smaller number could make those fail by
// chance.
constexpr int kQuestions = 400;

// Builds kQuestions questions of a type and hands each finished one to check.
void ForEachQuestion(int type, int digits, int n,
                     const std::function<void(const Question&)>& check) {
  // The seed depends only on the arguments, so a failing case repeats on the next run. The source
  // is made once, outside the loop, because making it per question would give the same question
  // every time.
  RandomSource random(20240501u + type * 31 + digits * 7 + n);
  for (int i = 0; i < kQuestions; ++i) {
    Question q;
    GeneratorContext ctx{random, digits, n, q};
    bool ok = type == 1 ? GenerateBalanced(ctx) : GenerateAbacusQuestion(type, ctx);
    // ASSERT_TRUE returns from this function only. The calling test goes on, so its checks after
    // the call still run, on whatever was collected so far.
    ASSERT_TRUE(ok) << "type " << type;
    FinishQuestion(q, n);
    check(q);
    // One bad question is enough to report. HasFailure covers the whole test, so after a failure
    // any later call in the same test also stops after its first question.
    if (::testing::Test::HasFailure()) return;
  }
}

// The MoveClass of every step of every number, taken place by place against
// the running total of the numbers before it.
std::vector<int> StepClasses(const Question& q, int n, int digits) {
  std::vector<int> classes;
  long long total = 0;
  for (int i = 1; i <= n; ++i) {
    // Numbers are counted from 1. Both are split into places with the ones at index 0, and the
    // total still excludes this number: in 5 then 3, the second step is judged as 3 added to a rod
    // showing 5.
    const PlaceDigits rod = DigitsOf(total), number = DigitsOf(q.values[i]);
    const Direction dir = q.values[i] < 0 ? Direction::kSubtract : Direction::kAdd;
    for (int k = 0; k < digits; ++k) classes.push_back(MoveClass(rod[k], number[k], dir));
    total += q.values[i];
  }
  return classes;
}

bool HasNegative(const Question& q, int n) {
  for (int i = 1; i <= n; ++i) {
    if (q.values[i] < 0) return true;
  }
  return false;
}

TEST(Generators, AlternatingTypesUseDirectMovesOnly) {
  struct Case {
    int type, digits, n, maxDigit;
  } cases[] = {{10, 1, 4, 9}, {10, 2, 5, 9}, {20, 1, 6, 9},  {30, 1, 5, 9},
               {40, 1, 5, 5}, {50, 1, 3, 4}, {50, 1, 10, 4}, {50, 2, 5, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ForEachQuestion(c.type, c.digits, c.n, [&](const Question& q) {
      // Classes 0, 1 and 4 are the ones accepted as direct. 0+4 gives 1 and 0+9 gives 4, while 1+4
      // gives 2 and would fail.
      for (int cls : StepClasses(q, c.n, c.digits)) EXPECT_TRUE(cls == 0 || cls == 1 || cls == 4);
      long long total = 0;
      for (int i = 1; i <= c.n; ++i) {
        total += q.values[i];
        // Checked after each number, not just at the end, since a later addition could hide a
        // total that had dipped below zero.
        EXPECT_GE(total, 0);
        for (int k = 0; k < c.digits; ++k) EXPECT_LE(DigitsOf(q.values[i])[k], c.maxDigit);
      }
      EXPECT_GT(q.values[1], 0);
      // A subtraction is demanded only from three numbers on. The cases above all have at least
      // three, so the guard matters when a shorter one is added.
      if (c.n >= 3) {
        EXPECT_TRUE(HasNegative(q, c.n));
      }
    });
  }
}

TEST(Generators, AlternatingConditionsOnOnesDigits) {
  // One matching number is enough, and both bounds are included. Equal bounds ask for one digit,
  // as type 40 does below with 5 to 5.
  auto hasOnes = [](const Question& q, int n, int low, int high) {
    for (int i = 1; i <= n; ++i) {
      if (q.ones[i] >= low && q.ones[i] <= high) return true;
    }
    return false;
  };
  ForEachQuestion(10, 1, 4, [&](const Question& q) { EXPECT_TRUE(hasOnes(q, 4, 6, 9)); });
  ForEachQuestion(20, 1, 4, [&](const Question& q) { EXPECT_TRUE(hasOnes(q, 4, 6, 9)); });
  ForEachQuestion(40, 1, 3, [&](const Question& q) { EXPECT_TRUE(hasOnes(q, 3, 5, 5)); });
}

TEST(Generators, Type2CarriesWithoutFiveComplementAndDistinctDigits) {
  for (int digits : {1, 2, 3}) {
    ForEachQuestion(2, digits, 5, [&](const Question& q) {
      EXPECT_TRUE(HasDistinctDigits(q, 5, digits));
      EXPECT_TRUE(HasNoFiveComplement(q, 5, digits));
      for (int i = 1; i <= 5; ++i) {
        EXPECT_GT(q.values[i], 0);
        if (digits == 2) {
          // A two-digit number divides by 11 exactly when its two digits are equal: 33 is 3 * 11,
          // while 34 leaves 1.
          EXPECT_NE(q.values[i] % 11, 0) << q.values[i];
        }
      }
    });
  }
}

TEST(Generators, MaskedTypesNeverUseExcludedTechniques) {
  struct Case {
    int type, excluded;
  } cases[] = {{203, kTechFiveToFive | kTechFiveComplement | kTechTenSmallToTen | kTechTenSmall |
                         kTechTenAndFiveComplement},
               {202, kTechFiveToFive | kTechFiveComplement | kTechTenAndFiveComplement}};
  for (const auto& c : cases) {
    for (int digits : {1, 2}) {
      ForEachQuestion(c.type, digits, 5, [&](const Question& q) {
        EXPECT_TRUE(HasSomeCarry(q, 5, digits));
        EXPECT_TRUE(HasDistinctDigits(q, 5, digits));
        // Place by place from the leading one, as the number was built.
        long long total = 0;
        for (int i = 1; i <= 5; ++i) {
          long long built = total;
          const PlaceDigits number = DigitsOf(q.values[i]);
          // The order matters. For 18 + 25 the tens are judged as 1+2 and then the ones as 8+5.
          // Starting with the ones would carry first, and the tens would be judged as 2+2.
          for (int k = digits - 1; k >= 0; --k) {
            int cls = TechniqueClass(DigitsOf(built)[k], number[k], Direction::kAdd);
            // Technique classes are single bits, so one AND tests the step against the whole list
            // of excluded techniques.
            EXPECT_EQ(cls & c.excluded, 0) << "type " << c.type << " " << q.values[i];
            built += number[k] * (k == 2 ? 100 : k == 1 ? 10 : 1);
          }
          total += q.values[i];
        }
      });
    }
  }
}

TEST(Generators, PairStartTypesBeginWithAListedPair) {
  // These are all the ordered pairs of different digits from 1 to 4 that add up to 5 or more. 3+3
  // and 4+4 reach 5 too but are left out as doubles.
  const std::set<std::pair<int, int>> fivePairs = {{1, 4}, {2, 3}, {2, 4}, {3, 2},
                                                   {3, 4}, {4, 1}, {4, 2}, {4, 3}};
  ForEachQuestion(43, 1, 4, [&](const Question& q) {
    EXPECT_TRUE(fivePairs.count({q.values[1], q.values[2]}));
  });
  ForEachQuestion(56, 1, 3, [&](const Question& q) {
    // Both bit 8 and bit 2 must be set, so 10 (5+6) and 11 (5+9) pass, while 8 or 9 alone does
    // not.
    EXPECT_EQ(MoveClass(q.values[1], q.values[2], Direction::kAdd) & 10, 10);  // combined move
  });
  ForEachQuestion(28, 1, 5, [&](const Question& q) {
    EXPECT_GE(q.values[1] + q.values[2], 10);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_GE(q.values[i], 1);
      EXPECT_LE(q.values[i], 9);
      EXPECT_EQ(q.tens[i], kNoDigit);
      // Neighbours must differ only from the third number on, so an opening pair such as 5, 5 is
      // allowed.
      if (i > 2) {
        EXPECT_NE(q.values[i], q.values[i - 1]);
      }
    }
  });
}

TEST(Generators, FixedTypesHaveTheirSums) {
  std::set<int> sums119;
  ForEachQuestion(119, 1, 3, [&](const Question& q) {
    EXPECT_EQ(q.values[1], 5);
    EXPECT_EQ(q.values[3], -5);
    // With 5 first and -5 last, the sum equals the middle number: 5 + 3 - 5 = 3. The set compared
    // below therefore shows that the middle number takes each value from 1 to 4 and no other.
    sums119.insert(q.sum());
  });
  EXPECT_EQ(sums119, (std::set<int>{1, 2, 3, 4}));
  ForEachQuestion(120, 1, 3, [&](const Question& q) {
    EXPECT_GT(q.values[1], 0);
    EXPECT_GE(q.values[1] + q.values[2], 0);  // the rod never goes below zero
    EXPECT_GE(q.sum(), 0);
    EXPECT_LE(q.sum(), 5);
    EXPECT_EQ(q.ones[3], std::abs(q.values[3]));
  });
  std::set<std::vector<int>> pairs;
  ForEachQuestion(121, 1, 2, [&](const Question& q) { pairs.insert({q.values[1], q.values[2]}); });
  // Counts distinct ordered pairs over the whole run, so it fails both when a pair never turns up
  // and when an extra one does.
  EXPECT_EQ(pairs.size(), 10u);
}

TEST(Generators, FixedCountTypesRefuseOtherCounts) {
  RandomSource random(1);
  // The first element spells out std::pair so that the plain braces after it take the same type.
  for (auto [type, n] : {std::pair{119, 4}, {120, 2}, {121, 3}, {28, 1}, {43, 6}}) {
    Question q;
    GeneratorContext ctx{random, 1, n, q};
    EXPECT_FALSE(GenerateAbacusQuestion(type, ctx)) << type;
  }
}

TEST(Generators, RepeatedDigitTypesStayOnOneRodWithDirectMoves) {
  for (int type : {111, 112}) {
    ForEachQuestion(type, 2, 5, [&](const Question& q) {
      // One rod is enough for both types: 111 moves tens and ones by the same digit, and 112 moves
      // the tens alone.
      int rod = 0;
      for (int i = 1; i <= 5; ++i) {
        const int g = q.values[i] / (type == 111 ? 11 : 10);
        // The division above drops any remainder, so multiplying back proves an exact multiple.
        // For type 111, 37 would give 3 and then 33, and fail, while -44 gives -4 and matches.
        EXPECT_EQ(q.values[i], g * (type == 111 ? 11 : 10));
        EXPECT_EQ(q.tens[i], std::abs(g));
        EXPECT_EQ(q.ones[i], type == 111 ? std::abs(g) : 0);
        int cls = MoveClass(rod, std::abs(g), g < 0 ? Direction::kSubtract : Direction::kAdd);
        EXPECT_TRUE(cls == 0 || cls == 1 || cls == 4) << rod << " " << g;
        rod += g;
      }
      EXPECT_GT(q.values[1], 0);
    });
  }
}

TEST(Generators, ZeroEndingTypes) {
  auto endingInZero = [](const Question& q, int n) {
    std::vector<int> at;
    for (int i = 1; i <= n; ++i) {
      if (q.ones[i] == 0) at.push_back(i);
    }
    return at;
  };
  for (int type : {105, 106}) {
    std::set<int> places;
    ForEachQuestion(type, 2, 6, [&](const Question& q) {
      auto at = endingInZero(q, 6);
      // This must be an ASSERT: it leaves the lambda before at[0] is read from a list that may be
      // empty.
      ASSERT_EQ(at.size(), 1u);
      places.insert(at[0]);
      for (int i = 1; i <= 6; ++i) EXPECT_GE(q.values[i], 10);
    });
    EXPECT_EQ(places.size(), 6u);  // balanced zeros anywhere, forced ones among the first
  }
  ForEachQuestion(107, 2, 5, [&](const Question& q) {
    EXPECT_EQ(q.ones[1], 0);
    EXPECT_NE(q.ones[2], 0);
    EXPECT_EQ(q.ones[3], 0);
  });
  // Twenty two-digit balanced numbers always hold two zeros: the bound ends it.
  RandomSource random(1);
  Question q;
  GeneratorContext ctx{random, 2, 20, q};
  EXPECT_FALSE(GenerateAbacusQuestion(105, ctx));
  // The count standing at its limit shows that the generator gave up after trying, rather than
  // refusing at the start.
  EXPECT_EQ(ctx.restarts, kMaxQuestionRestarts);
}

TEST(Generators, BalancedColumnsNeverRepeatAndNumbersKeepTheirDigits) {
  struct Case {
    int digits, n, low, high;
  } cases[] = {{1, 10, 1, 9}, {2, 10, 10, 99}, {2, 15, 10, 99}, {3, 30, 100, 999}};
  for (const auto& c : cases) {
    ForEachQuestion(1, c.digits, c.n, [&](const Question& q) {
      int sum = 0;
      for (int i = 1; i <= c.n; ++i) {
        EXPECT_GE(q.values[i], c.low);
        EXPECT_LE(q.values[i], c.high);
        sum += q.values[i];
        // The first number has no neighbour before it, since entry 0 of the columns holds no
        // number.
        if (i > 1) {
          EXPECT_NE(q.ones[i], q.ones[i - 1]) << i;
          if (c.digits >= 2) {
            EXPECT_NE(q.tens[i], q.tens[i - 1]) << i;
          }
          if (c.digits == 3) {
            EXPECT_NE(q.upper[i], q.upper[i - 1]) << i;
          }
        }
      }
      EXPECT_EQ(q.sum(), sum);
    });
  }
}

TEST(Generators, BalancedBlockHoldsEveryDigitOncePerLowColumn) {
  ForEachQuestion(1, 3, 15, [&](const Question& q) {
    // Entries 1 to 10 are the first ten numbers, and ten different digits among them means each
    // digit occurs once. The upper column is left out because a three-digit number cannot lead
    // with 0, so ten numbers must repeat a leading digit.
    std::set<int> low(q.ones.begin() + 1, q.ones.begin() + 11);
    std::set<int> mid(q.tens.begin() + 1, q.tens.begin() + 11);
    // The swap step never runs for 15 numbers, so the first block is a permutation.
    EXPECT_EQ(low.size(), 10u);
    EXPECT_EQ(mid.size(), 10u);
  });
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

TEST(Generators, FitProblemsNameGradeLinesThatCannotWork) {
  struct Case {
    int type, digits, n;
    bool fits;
  } cases[] = {{1, 3, 15, true},   {1, 4, 5, false},   {1, 2, 31, false},   {119, 1, 3, true},
               {119, 1, 4, false}, {121, 1, 2, true},  {28, 1, 5, true},    {28, 1, 6, false},
               {43, 2, 3, false},  {105, 2, 19, true}, {105, 2, 20, false}, {111, 1, 5, false},
               {50, 2, 5, true},   {202, 3, 10, true}};
  for (const auto& c : cases) {
    // A null result means the line fits. Several cases sit on either side of a limit: type 105
    // takes 19 numbers but not 20, which agrees with the restart test above.
    EXPECT_EQ(GeneratorFitProblem(c.type, c.digits, c.n) == nullptr, c.fits)
        << c.type << " " << c.digits << " " << c.n;
  }
}

}  // namespace
}  // namespace kalvora
