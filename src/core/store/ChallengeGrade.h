#pragma once
// The grade a student challenges now, derived afresh from the record-book index
// (which mirrors the last line of each record book) and the exam entry list.
#include <string>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/store/RosterEntry.h"

namespace kalvora {

inline constexpr int kKyuOnlyGradeMode = 2;  // SystemKmod

// The highest grade a pass can lead to: １級 in kyu-only mode, else the
// highest grade of the problem set in force (its entryCount).
GradeIndex ChallengeGradeCap(int gradeMode, int entryCount);

// indexMatches: the student's lines in the index (name and birth date), the
// first of them in indexLine; entryGrade: the grade of the student's entry-list
// line (empty when there is none).
// One index line marked 合格: the next grade after it, not above the cap.
// One index line otherwise: its grade. No or several index lines: entryGrade.
std::string CurrentChallengeGrade(int indexMatches, const RosterEntry& indexLine,
                                  const std::string& entryGrade, GradeIndex cap);

}  // namespace kalvora
