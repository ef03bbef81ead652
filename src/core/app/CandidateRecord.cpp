/*
 * Cuts the record's seven texts in place to the header's byte limits, at character boundaries, so
 * a cut text may end one byte short.
 */
#include "core/app/CandidateRecord.h"

#include "core/text/Cp932.h"

namespace kalvora {

void CandidateRecord::EnforceLimits() {
  schoolNumber = TruncateCp932(schoolNumber, kSchoolNumberMax);
  schoolName = TruncateCp932(schoolName, kSchoolNameMax);
  name = TruncateCp932(name, kNameMax);
  birthDate = TruncateCp932(birthDate, kBirthDateMax);
  grade = TruncateCp932(grade, kGradeMax);
  issueDate = TruncateCp932(issueDate, kIssueDateMax);
  mark = TruncateCp932(mark, kMarkMax);
}

}  // namespace kalvora
