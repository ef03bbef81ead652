#include "core/progress/MarkerSpread.h"

#include <algorithm>

namespace kalvora {
namespace {

// Marks laid out as one group, centred on the mean of where they belong.
struct Group {
  double sum = 0;
  int count = 0;
  double left = 0;

  void Place(double gap, double low, double high) {
    const double width = (count - 1) * gap;
    left = sum / count - width / 2;
    left = std::max(low, std::min(left, high - width));
  }
  double Right(double gap) const { return left + (count - 1) * gap; }
};

}  // namespace

std::vector<double> SpreadApart(const std::vector<double>& xs, double gap, double low,
                                double high) {
  std::vector<Group> groups;
  for (double x : xs) {
    groups.push_back({x, 1, 0});
    groups.back().Place(gap, low, high);
    // Merge with the groups before it as long as they would overlap.
    while (groups.size() > 1 &&
           groups[groups.size() - 2].Right(gap) + gap > groups.back().left + 1e-9) {
      Group last = groups.back();
      groups.pop_back();
      groups.back().sum += last.sum;
      groups.back().count += last.count;
      groups.back().Place(gap, low, high);
    }
  }
  std::vector<double> out;
  out.reserve(xs.size());
  for (const Group& g : groups)
    for (int i = 0; i < g.count; ++i) out.push_back(g.left + i * gap);
  return out;
}

}  // namespace kalvora
