#pragma once
// What each item of a certificate says and where its line starts.
#include <array>
#include <cstdint>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/print/CertificateLayout.h"
#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {

// The body whose certificates carry the school name instead of a number and
// place the name and birth date from the left.
inline constexpr int kSchoolNameBody = 1;

// "%s-%s-%02dK-%05d" for kyu grades, "%s-%s-%02dD-%05d" for dan grades,
// "%s-%s-TEST-%05d" for a grade text that names no grade.
std::string CertificateNumberText(const std::string& schoolNumber, const std::string& schoolName,
                                  GradeIndex grade, int serial);

struct ItemText {
  std::string text;  // CP932
  int64_t x = 0;     // start in 1/2000 of the printable width
};
using CertificateTexts = std::array<ItemText, kCertificateItemCount>;  // by CertificateItem

// The five texts for the first six fields of the record; serial is the grade's
// counter after it was advanced for this page.
CertificateTexts ComposeCertificateTexts(const CertificateLayout& layout, int bodyNumber,
                                         const CandidateRecord& data, GradeIndex grade, int serial);

}  // namespace kalvora
