/*
 * Works out the grade a student challenges now, from the index line or else the entry list.
 */
#include "core/store/ChallengeGrade.h"

#include "core/store/StoreTexts.h"

namespace kalvora {

GradeIndex ChallengeGradeCap(int gradeMode, int entryCount) {
  return gradeMode == kKyuOnlyGradeMode ? kHighestKyuGrade : entryCount;
}

std::string CurrentChallengeGrade(int indexMatches, const RosterEntry& indexLine,
                                  const std::string& entryGrade, GradeIndex cap) {
  // Only a single match identifies the student, so otherwise indexLine is not looked at.
  if (indexMatches != 1) return entryGrade;
  if (indexLine.mark != store_text::kPass) return indexLine.grade;
  return GradeNameFromIndex(NextGrade(GradeIndexFromName(indexLine.grade), cap));
}

}  // namespace kalvora
