/*
 * Cuts a date field at fixed positions and joins the parts again with the Japanese date marks in
 * CP932. In the Japanese era style the year is first replaced by an era name and the year within
 * that era, which needs the month and day too, because an era can begin in mid-year.
 */
#include "core/print/CertificateDates.h"

#include "core/print/CertificateLayout.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

struct Era {
  int firstDay;      // DateKey of its first day
  const char* name;  // CP932
  int yearOffset;    // era year = year - offset
};

// Newest first. 令和 follows 平成 from 1 May 2019.
constexpr Era kEras[] = {
    {20190501, "\x97\xdf\x98\x61", 2018},  // 令和
    {19890108, "\x95\xbd\x90\xac", 1988},  // 平成
    {19261225, "\x8f\xba\x98\x61", 1925},  // 昭和
    {19120730, "\x91\xe5\x90\xb3", 1911},  // 大正
};
// Taken for days before the oldest entry of the table; its first day is never compared.
constexpr Era kMeiji = {0, "\x96\xbe\x8e\xa1", 1867};  // 明治

const char* const kPlaceholderYear =
    "\x95\xbd\x90\xac"
    "yy";                                   // 平成yy
const char* const kYearMark = "\x94\x4e";   // 年
const char* const kMonthMark = "\x8c\x8e";  // 月
const char* const kDayMark = "\x93\xfa";    // 日
const char* const kBornMark = "\x90\xb6";   // 生

// substr throws when it starts beyond the end, so a short field is caught here and gives an empty
// part.
std::string Part(const std::string& field, size_t from, size_t count) {
  return from < field.size() ? field.substr(from, count) : std::string();
}

int NumberOf(const std::string& text) {
  int value = 0;
  return ParseInt(text, value) ? value : 0;
}

}  // namespace

DateParts CutDateField(const std::string& field) {
  return {Part(field, 0, 4), Part(field, 5, 2), Part(field, 8, 2)};
}

std::string EraYearText(int year, int month, int day) {
  int key = DateKey({year, month, day});
  const Era* era = &kMeiji;
  // The first era begun by that day wins: 30 April 2019 is still 平成31, the day after is 令和1.
  for (const Era& e : kEras) {
    if (key >= e.firstDay) {
      era = &e;
      break;
    }
  }
  return StringPrintf("%s%d", era->name, year - era->yearOffset);
}

std::string CertificateDateText(const std::string& field, int eraStyle, GradeIndex grade,
                                DateUse use) {
  DateParts parts = CutDateField(field);
  std::string year = parts.year;
  if (eraStyle == kJapaneseEraYears) {
    year = grade == kNoGrade
               ? kPlaceholderYear
               : EraYearText(NumberOf(parts.year), NumberOf(parts.month), NumberOf(parts.day));
  }
  // Month and day are printed as they were cut, with the blank that pads a single digit.
  std::string text = year + kYearMark + parts.month + kMonthMark + parts.day + kDayMark;
  return use == DateUse::kBirth ? text + kBornMark : text;
}

}  // namespace kalvora
