#include "core/lists/ResultLineOrder.h"

#include <gtest/gtest.h>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {

TEST(ResultLineOrder, KeysOfEachColumn) {
  const ResultRecord line{"2024. 5.10 14:05", Utf8ToCp932("１５級"), "80", "P", "C"};
  EXPECT_EQ(ResultSortKey(0, 7, line), "00007");
  EXPECT_EQ(ResultSortKey(1, 7, line), "2024. 5.10 14:05");
  EXPECT_EQ(ResultSortKey(2, 7, line), Utf8ToCp932("１５級"));
  EXPECT_EQ(ResultSortKey(3, 7, line), "80");
  EXPECT_EQ(ResultSortKey(4, 7, line), "P");
  EXPECT_EQ(ResultSortKey(5, 7, line), "C");
}

TEST(ResultLineOrder, BytesDecideAndEqualKeysKeepBookOrder) {
  struct Case {
    std::vector<std::string> keys;
    bool ascending;
    std::vector<int> order;
  } cases[] = {
      {{"00001", "00002", "00003"}, false, {3, 2, 1}},
      {{"b", "a", "b", "a"}, true, {2, 4, 1, 3}},   // stable
      {{"b", "a", "b", "a"}, false, {1, 3, 2, 4}},  // stable descending too
      // Grades sort by bytes: "１０級" (0x82 0x50) before "２級" (0x82 0x51), not by grade.
      {{Utf8ToCp932("２級"), Utf8ToCp932("１０級")}, true, {2, 1}},
      {{"80", "100", "\x81\x40"}, true, {2, 1, 3}},  // a lead byte above ASCII sorts last
      {{}, true, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SortLineNumbers(c.keys, c.ascending), c.order);
  }
}

}  // namespace
}  // namespace kalvora
