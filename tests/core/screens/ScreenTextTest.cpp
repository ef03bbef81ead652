/*
 * Checks the texts and choices that the screens build from plain values: a birth date from three
 * typed fields, the pace and title lines, and the list of grades a student may skip to. The
 * results are CP932 and are mostly turned back into UTF-8 for comparison.
 */
#include <gtest/gtest.h>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/screens/BirthDateEntry.h"
#include "core/screens/ExamPaceText.h"
#include "core/screens/SkipGradeChoice.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// A year below 1000 counts as Heisei and gets 1988 added: 18 gives 2006 and 999 gives 2987, while
// 1000 stays. Empty fields count as 0, so no input gives 1988. 0. 0 rather than an error.
TEST(BirthDateEntry, HeiseiAndWesternYears) {
  struct Case {
    const char* year;
    const char* month;
    const char* day;
    const char* date;
  } cases[] = {
      {"18", "4", "1", "2006. 4. 1"},   {"2006", "4", "1", "2006. 4. 1"},
      {"6", "12", "31", "1994.12.31"},  {"999", "1", "1", "2987. 1. 1"},
      {"1000", "1", "1", "1000. 1. 1"}, {"18", "", "", "2006. 0. 0"},
      {"", "", "", "1988. 0. 0"},       {"18.", "04", "01", "2006. 4. 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BirthDateFromFields(c.year, c.month, c.day), c.date) << c.year;
  }
}

TEST(ExamPaceText, StartScreenAlwaysShowsTenthsTitleOnlyWhenNotZero) {
  std::string grade = GradeNameFromIndex(11);  // １０級
  EXPECT_EQ(Cp932ToUtf8(StartScreenPace(grade, 2, 5, 10000)), "１０級  2桁　5口　10.0秒");
  EXPECT_EQ(Cp932ToUtf8(StartScreenPace(grade, 1, 3, 2500)), "１０級  1桁　3口　2.5秒");
  EXPECT_EQ(Cp932ToUtf8(TitlePace(2, 5, 10000)), "2 桁　5 口　10 秒");
  EXPECT_EQ(Cp932ToUtf8(TitlePace(1, 3, 2500)), "1 桁　3 口　2.5 秒");
  // Milliseconds are cut to tenths, not rounded: 2599 shows as 2.5.
  EXPECT_EQ(Cp932ToUtf8(TitlePace(1, 3, 2599)), "1 桁　3 口　2.5 秒");
  EXPECT_EQ(Cp932ToUtf8(TitleQuestionNumber(7)), "7 番");
  EXPECT_EQ(Cp932ToUtf8(StartScreenName(Utf8ToCp932("山田 花子"))), "氏名： 山田 花子");
}

TEST(SkipGradeChoice, RowsHighestFirstAndKyuOnly) {
  auto all = SkipGradeRows(false);
  ASSERT_EQ(all.size(), 30u);
  EXPECT_EQ(Cp932ToUtf8(all.front()), "十段");
  EXPECT_EQ(Cp932ToUtf8(all[10]), "１級");
  EXPECT_EQ(Cp932ToUtf8(all.back()), "２０級");
  auto kyu = SkipGradeRows(true);
  ASSERT_EQ(kyu.size(), 20u);
  EXPECT_EQ(Cp932ToUtf8(kyu.front()), "１級");
}

TEST(SkipGradeChoice, OnlyHigherGradesAreAllowed) {
  auto rows = SkipGradeRows(false);
  std::string current = GradeNameFromIndex(11);  // １０級
  int row = SkipGradeRowOf(rows, current);
  // Rows run from the highest grade down, so a smaller row is a higher grade.
  EXPECT_TRUE(IsSkipChoiceAllowed(rows, current, row - 1));
  EXPECT_TRUE(IsSkipChoiceAllowed(rows, current, 0));
  EXPECT_FALSE(IsSkipChoiceAllowed(rows, current, row));
  EXPECT_FALSE(IsSkipChoiceAllowed(rows, current, row + 1));
  EXPECT_FALSE(IsSkipChoiceAllowed(rows, current, -1));
  // A dan grade in kyu-only mode is not offered: nothing can be chosen.
  auto kyu = SkipGradeRows(true);
  std::string dan = GradeNameFromIndex(21);
  // Covers no selection (-1) and all twenty rows.
  for (int r = -1; r < 20; ++r) EXPECT_FALSE(IsSkipChoiceAllowed(kyu, dan, r));
}

TEST(SkipGradeChoice, Texts) {
  EXPECT_EQ(
      Cp932ToUtf8(SkipGradeHeading(Utf8ToCp932("山田"), "2006. 4. 1", GradeNameFromIndex(11))),
      "山田さん(2006. 4. 1生)は １０級 の受験");
  EXPECT_EQ(Cp932ToUtf8(SkipGradeRefusal(GradeNameFromIndex(11))),
            "指定した生徒は１０級に挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。");
}

}  // namespace
}  // namespace kalvora
