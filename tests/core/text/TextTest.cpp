/*
 * Pins down the text helpers by fixed examples: conversion to and from CP932, cutting by bytes,
 * splitting, number parsing and date formats. The functions are called with plain values, and the
 * parsers return success and write the result through their second argument.
 */
#include <gtest/gtest.h>

#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

TEST(Cp932, RoundTripsJapaneseAndWindowsExtensions) {
  for (std::string utf8 : {"２０級", "髙橋①", "塾名未設定", "abc 123"}) {
    std::string sjis = Utf8ToCp932(utf8);
    EXPECT_TRUE(IsValidCp932(sjis));
    EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
  }
  EXPECT_EQ(Utf8ToCp932("２"), "\x82\x51");
  // 0x5C stays a backslash, not a yen sign.
  EXPECT_EQ(Cp932ToUtf8("\x5C"), "\\");
}

TEST(Cp932, InvalidBytesAreReplacedNotDropped) {
  std::string bad = "A\x82";  // lead byte without its trail byte
  EXPECT_FALSE(IsValidCp932(bad));
  EXPECT_EQ(Cp932ToUtf8(bad), "A?");
}

TEST(Cp932, TruncationNeverSplitsACharacter) {
  std::string grade = Utf8ToCp932("２０級");  // six bytes
  EXPECT_EQ(TruncateCp932(grade, 6), grade);
  EXPECT_EQ(TruncateCp932(grade, 5), grade.substr(0, 4));
  EXPECT_EQ(TruncateCp932("ab" + grade, 3), "ab");
}

TEST(Tokens, SplitAtRunsOfTabCrLf) {
  EXPECT_EQ(SplitTokens("a\t\tb\r\nc\n\r\td"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(SplitTokens("\r\n\t").empty());
  EXPECT_EQ(SplitTokens(" x \ty"), (std::vector<std::string>{" x ", "y"}));
  // Runs of CR and LF count as one break, so empty lines vanish here, unlike in
  // store::SplitFileLines.
  EXPECT_EQ(SplitLines("a b\r\rc\n"), (std::vector<std::string>{"a b", "c"}));
}

TEST(Tokens, ParseNumbersLikeScanf) {
  int v = 7;
  EXPECT_TRUE(ParseInt(" -12x", v));
  EXPECT_EQ(v, -12);
  EXPECT_FALSE(ParseInt("x12", v));
  // A failed parse leaves the earlier value in place.
  EXPECT_EQ(v, -12);
  double d = 0;
  EXPECT_TRUE(ParseDouble("0.25", d));
  EXPECT_DOUBLE_EQ(d, 0.25);
  EXPECT_FALSE(ParseDouble("abc", d));
}

TEST(DateText, FixedWidthFormats) {
  EXPECT_EQ(FormatDate(2009, 4, 5), "2009. 4. 5");
  EXPECT_EQ(FormatStamp(2026, 1, 2, 3, 4), "2026. 1. 2  3: 4");
  EXPECT_EQ(FormatStamp(2026, 12, 14, 23, 59).size(), 16u);
  EXPECT_EQ(FormatFileStamp({2026, 1, 2, 3, 4, 5}), "20260102030405");
  CalendarDate d;
  ASSERT_TRUE(ParseDate("2009. 4. 5", d));
  // 2009 * 10000 + 4 * 100 + 5.
  EXPECT_EQ(DateKey(d), 20090405);
  // 18 is read as a Heisei year, 1988 + 18; a full year passes unchanged.
  EXPECT_EQ(WesternYear(18), 2006);
  EXPECT_EQ(WesternYear(2006), 2006);
}

}  // namespace
}  // namespace kalvora
