/*
 * Checks two ways of joining a name and a birth date into one string and splitting it again: an
 * item padded so that dates line up behind short names, and a key with a fixed gap.
 */
#include <gtest/gtest.h>

#include "core/lists/NameListItem.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// Lengths are CP932 bytes. Up to 16 bytes the date starts at byte 22 (1 + 21, 8 + 14, 16 + 6);
// from 17 on the gap is four blanks.
TEST(NameListItemTest, PadsToTwentyTwoBytesUpToSixteenThenFourBlanks) {
  struct Case {
    std::string name;
    size_t blanks;
  } cases[] = {
      {"A", 21},
      {std::string(16, 'x'), 6},
      {std::string(17, 'x'), 4},
      {std::string(32, 'x'), 4},
      {Utf8ToCp932("山田太郎"), 14},  // 8 bytes in CP932
  };
  const std::string date = "2016. 4. 1";
  for (const Case& c : cases) {
    const std::string item = NameListItem(c.name, date);
    EXPECT_EQ(item, c.name + std::string(c.blanks, ' ') + date) << c.name;
    std::string name, birthDate;
    ASSERT_TRUE(ParseNameListItem(item, name, birthDate));
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(birthDate, date);
  }
}

TEST(NameListItemTest, TooShortItemIsRefused) {
  std::string name, birthDate;
  EXPECT_FALSE(ParseNameListItem("2016. 4. 1", name, birthDate));
}

// The gap is five blanks whatever the name, so only the last five belong to it and "A " keeps its
// own blank. In the padded form "A" and "A " would give the same string.
TEST(NameListItemTest, KeyKeepsTheNameByteForByte) {
  const std::string date = "2016. 4. 1";
  for (const std::string& name : {std::string("A"), std::string("A "), std::string(32, 'x'),
                                  Utf8ToCp932("山田太郎")}) {
    const std::string key = NameListKey(name, date);
    EXPECT_EQ(key, name + "     " + date);
    std::string back, birthDate;
    ASSERT_TRUE(ParseNameListKey(key, back, birthDate));
    EXPECT_EQ(back, name);
    EXPECT_EQ(birthDate, date);
  }
  std::string name, birthDate;
  // Nothing stands before the five blanks, and an empty name is refused.
  EXPECT_FALSE(ParseNameListKey("     2016. 4. 1", name, birthDate));
}

}  // namespace
}  // namespace kalvora
