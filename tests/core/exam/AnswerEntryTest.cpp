/*
 * Checks how a typed answer is judged and how it is edited. Judging needs at least one digit and
 * stops reading at a minus that follows digits, so "1-2" counts as 1. The editing test drives one
 * entry, after a Reset, through a chain of keys in which each check relies on the text left by the
 * step before.
 */
#include <gtest/gtest.h>

#include "core/exam/AnswerEntry.h"

namespace kalvora {
namespace {

TEST(AnswerEntry, ReadingAndJudging) {
  struct Case {
    const char* text;
    int sum;
    bool right;
  };
  const Case cases[] = {
      {"0012", 12, true},
      {"-0", 0, true},
      {"12-", 12, true},
      {"-15", -15, true},
      {"1-2", 1, true},
      {"", 0, false},
      {"-", 0, false},
      {"--1", -1, false},
      {"12", 13, false},
      {"123456", 123456, true},
      {"-123456", -123456, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerMatches(c.text, c.sum), c.right) << '"' << c.text << "\" against " << c.sum;
  }
}

TEST(AnswerEntry, EditsKeepSixCharactersOrSevenWithALeadingMinus) {
  AnswerEntry a;
  a.Reset();
  for (int d : {1, 2, 3, 4, 5, 6, 7}) a.Edit(ExamKey::Digit(d));
  EXPECT_EQ(a.text(), "123456");
  a.Edit({ExamKey::kMinus});
  EXPECT_EQ(a.text(), "123456") << "a seventh character only after a leading minus";

  a.Edit({ExamKey::kDelete});
  EXPECT_EQ(a.text(), "");
  // The leading minus takes none of the six digit places: of the digits 9 to 3, the seventh is
  // dropped.
  a.Edit({ExamKey::kMinus});
  for (int d : {9, 8, 7, 6, 5, 4, 3}) a.Edit(ExamKey::Digit(d));
  EXPECT_EQ(a.text(), "-987654");

  a.Edit({ExamKey::kBackspace});
  EXPECT_EQ(a.text(), "-98765");
  a.Edit({ExamKey::kMinus});
  EXPECT_EQ(a.text(), "-98765-") << "a minus may be typed anywhere";
  for (int i = 0; i < 10; ++i) a.Edit({ExamKey::kBackspace});
  EXPECT_EQ(a.text(), "") << "backspace on an empty answer does nothing";
  EXPECT_TRUE(a.phaseBegun);
}

}  // namespace
}  // namespace kalvora
