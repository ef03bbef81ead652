// Marks of one row that would cover each other are set side by side.
#include <gtest/gtest.h>

#include "core/progress/MarkerSpread.h"

namespace kalvora {
namespace {

struct SpreadCase {
  const char* name;
  std::vector<double> xs;
  std::vector<double> placed;
};

void PrintTo(const SpreadCase& c, std::ostream* os) {
  *os << c.name;
}

class MarkerSpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(MarkerSpreadTest, EveryMarkClearOfTheNextAndNearItsPlace) {
  const SpreadCase& c = GetParam();
  const std::vector<double> placed = SpreadApart(c.xs, 10, 0, 100);
  ASSERT_EQ(placed.size(), c.placed.size());
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(placed[i], c.placed[i], 1e-9) << i;
}

const SpreadCase kCases[] = {
    {"FarApartStayWhereTheyAre", {10, 30, 60}, {10, 30, 60}},
    {"TwoOfOneDaySideBySideAroundTheirPlace", {50, 50}, {45, 55}},
    {"ThreeOfOneDay", {50, 50, 50}, {40, 50, 60}},
    // The pair pushes into the next mark: all three become one group.
    {"AGroupThatReachesTheNextTakesItIn", {40, 40, 52}, {34, 44, 54}},
    {"AtTheEdgeTheyStayInside", {0, 0, 0}, {0, 10, 20}},
    {"AtTheOtherEdgeToo", {100, 100}, {90, 100}},
    {"NothingToPlace", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, MarkerSpreadTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvora
