/*
 * Checks that grade names in CP932 and grade indexes 1 to 30 convert into each other, with 0 for a
 * name that is not a grade, and then the rules for the next grade, the score and the pass mark.
 */
#include "core/problems/grades/GradeCatalogue.h"

#include <gtest/gtest.h>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {

TEST(GradeCatalogue, NamesAndIndexesConvertBothWays) {
  struct Case {
    const char* utf8;
    GradeIndex index;
  } cases[] = {{"２０級", 1}, {"１０級", 11}, {"９級", 12}, {"１級", 20},
               {"初段", 21},  {"十段", 30},   {"20級", 0},  {"", 0},
               {"段級", 0}};
  for (const auto& c : cases) EXPECT_EQ(GradeIndexFromName(Utf8ToCp932(c.utf8)), c.index) << c.utf8;
  for (GradeIndex g = 1; g <= 30; ++g) EXPECT_EQ(GradeIndexFromName(GradeNameFromIndex(g)), g);
  EXPECT_EQ(Cp932ToUtf8(GradeNameFromIndex(0)), "段級");
  EXPECT_EQ(Cp932ToUtf8(GradeNameFromIndex(31)), "段級");
  // Three full-width characters of two bytes each.
  EXPECT_EQ(GradeNameFromIndex(1).size(), 6u);
  EXPECT_EQ(Cp932ToUtf8(GradePickList().front()), "十段");
  EXPECT_EQ(Cp932ToUtf8(GradePickList().back()), "２０級");
}

TEST(GradeCatalogue, NextGradeAndPass) {
  // The second argument is a ceiling: a grade already there stays put.
  EXPECT_EQ(NextGrade(20, 20), 20);
  EXPECT_EQ(NextGrade(30, 30), 30);
  EXPECT_EQ(NextGrade(5, 30), 6);
  EXPECT_FALSE(IsPass(6, 7));
  EXPECT_EQ(ScoreFor(6), 60);
  EXPECT_TRUE(IsPass(7, 7));
  EXPECT_EQ(ScoreFor(7), 70);
}

}  // namespace
}  // namespace kalvora
