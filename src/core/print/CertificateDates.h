#pragma once
// Dates on a certificate: cut from a "%4d.%2d.%2d" field and written with
// 年, 月 and 日, the year either as it stands or as a Japanese era year.
#include <string>

#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {

// Year from characters 1-4, month from 6-7, day from 9-10; a short field gives
// shorter (or empty) parts.
struct DateParts {
  std::string year;
  std::string month;
  std::string day;
};
DateParts CutDateField(const std::string& field);

// "平成%d" and the like for a calendar date (CP932).
std::string EraYearText(int year, int month, int day);

enum class DateUse { kBirth, kIssue };  // "…日生" or "…日"

// The printed date. In era style 2 a certificate whose grade names no grade (a
// test page) shows the placeholder year "平成yy".
std::string CertificateDateText(const std::string& field, int eraStyle, GradeIndex grade,
                                DateUse use);

}  // namespace kalvora
