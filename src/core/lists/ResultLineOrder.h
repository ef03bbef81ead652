#pragma once
// The order in which the results browser shows a student's lines: by the text
// of one column, compared as bytes, keeping the book order of equal keys.
#include <string>
#include <vector>

#include "core/store/ResultRecord.h"

namespace kalvora {

// Column 0 is the line number ("%05d"); columns 1 to 5 are 日時, 段級, 得点, 合否, 証書.
std::string ResultSortKey(int column, int lineNumber, const ResultRecord& line);

// Line numbers (from 1) in display order: full bubble-sort passes until one
// swaps nothing; a pair is swapped when its keys compare greater (ascending)
// or smaller (descending). keys[n - 1] belongs to line n.
std::vector<int> SortLineNumbers(const std::vector<std::string>& keys, bool ascending);

}  // namespace kalvora
