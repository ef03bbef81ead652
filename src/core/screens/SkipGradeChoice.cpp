/*
 * Offers the grades for a skip exam as a slice of the catalogue and judges a choice by row
 * position alone. Row numbers differ between the full and the kyu-only list, so lookup and check
 * must get the same rows.
 */
#include "core/screens/SkipGradeChoice.h"

#include <algorithm>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {

std::vector<std::string> SkipGradeRows(bool kyuOnly) {
  const auto& all = GradePickList();
  constexpr int kDanCount = kHighestGrade - kHighestKyuGrade;
  return std::vector<std::string>(all.begin() + (kyuOnly ? kDanCount : 0), all.end());
}

int SkipGradeRowOf(const std::vector<std::string>& rows, const std::string& grade) {
  auto it = std::find(rows.begin(), rows.end(), grade);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

bool IsSkipChoiceAllowed(const std::vector<std::string>& rows, const std::string& currentGrade,
                         int selectedRow) {
  int currentRow = SkipGradeRowOf(rows, currentGrade);
  // A current grade in row 5 admits rows 0 to 4; one in row 0, or a missing one (-1), admits none.
  return selectedRow >= 0 && selectedRow < currentRow;
}

std::string SkipGradeHeading(const std::string& name, const std::string& birthDate,
                             const std::string& grade) {
  // Only the format is converted; the arguments go in byte for byte and must already be CP932.
  return StringPrintf(Utf8ToCp932("%sさん(%s生)は %s の受験").c_str(), name.c_str(),
                      birthDate.c_str(), grade.c_str());
}

std::string SkipGradeRefusal(const std::string& currentGrade) {
  return StringPrintf(
      Utf8ToCp932("指定した生徒は%sに挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。")
          .c_str(),
      currentGrade.c_str());
}

}  // namespace kalvora
