/*
 * Makes a text key per result line for the chosen column and sorts line numbers by such keys.
 * Scores are compared as text too, so "100" comes before "70" when ascending.
 */
#include "core/lists/ResultLineOrder.h"

#include <utility>

#include "core/text/Format.h"

namespace kalvora {

std::string ResultSortKey(int column, int lineNumber, const ResultRecord& line) {
  switch (column) {
    case 1:
      return line.dateTime;
    case 2:
      return line.grade;
    case 3:
      return line.score;
    case 4:
      return line.passMark;
    case 5:
      return line.certificate;
    default:
      // Zero padding makes byte order match number order up to 99999: "00002" sorts before
      // "00010".
      return StringPrintf("%05d", lineNumber);
  }
}

std::vector<int> SortLineNumbers(const std::vector<std::string>& keys, bool ascending) {
  std::vector<int> order(keys.size());
  for (size_t n = 0; n < order.size(); ++n) order[n] = static_cast<int>(n) + 1;
  // std::string compares its bytes as unsigned char, as the byte order wants.
  auto outOfOrder = [&](int a, int b) {
    const int c = keys[a - 1].compare(keys[b - 1]);
    // Equal keys count as in order, which keeps their book order and lets the passes end.
    // Ascending keys b, a, a give 2, 3, 1.
    return ascending ? c > 0 : c < 0;
  };
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t n = 0; n + 1 < order.size(); ++n) {
      if (outOfOrder(order[n], order[n + 1])) {
        std::swap(order[n], order[n + 1]);
        swapped = true;
      }
    }
  }
  return order;
}

}  // namespace kalvora
