#pragma once
// Marks of one row of the progress chart that would cover each other (tests
// of the same day) are set side by side around where they belong, so that
// every one is seen and can be pointed at.
#include <vector>

namespace kalvora {

// xs in ascending order; returns positions in the same order, each at least
// `gap` from the next, kept within [low, high] where there is room.
std::vector<double> SpreadApart(const std::vector<double>& xs, double gap, double low, double high);

}  // namespace kalvora
