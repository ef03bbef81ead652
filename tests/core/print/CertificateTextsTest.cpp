/*
 * Checks the wording and the horizontal position of certificate items before they are scaled to a
 * page. The first tests cover the parts, namely the number's form, era years and printed dates;
 * the later ones run a whole record through ComposeCertificateTexts with a layout, a body, a grade
 * index and a serial. Positions are in layout units, and several depend on the byte length of a
 * text, so the length of the sample strings matters.
 */
#include "core/print/CertificateTexts.h"

#include <gtest/gtest.h>

#include "core/print/CertificateDates.h"
#include "core/print/PrintTestText.h"

namespace kalvora {
namespace {

using test::Sj;
using Item = CertificateItem;

const ItemText& At(const CertificateTexts& texts, Item item) {
  return texts[static_cast<int>(item)];
}

CandidateRecord Record(const std::string& gradeUtf8) {
  CandidateRecord r;
  r.schoolNumber = "0123";
  r.schoolName = "ABC";
  r.name = Sj("山田太郎");  // 8 bytes
  r.birthDate = "2012. 4. 5";
  r.grade = Sj(gradeUtf8);
  r.issueDate = "2025.06.30";
  return r;
}

// Kyu grades give a two-digit K code and dan grades a D code; 段級 and 特級 give TEST. The serial is
// padded to five digits but not cut, so 123456 keeps all six.
TEST(CertificateNumber, FormsByGrade) {
  struct Case {
    const char* grade;
    int serial;
    const char* expected;
  } cases[] = {
      {"３級", 18, "0123-ABC-03K-00018"},       {"２０級", 1, "0123-ABC-20K-00001"},
      {"１級", 7, "0123-ABC-01K-00007"},        {"初段", 2, "0123-ABC-01D-00002"},
      {"十段", 3, "0123-ABC-10D-00003"},        {"段級", 1, "0123-ABC-TEST-00001"},
      {"特級", 123456, "0123-ABC-TEST-123456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    EXPECT_EQ(CertificateNumberText("0123", "ABC", GradeIndexFromName(Sj(c.grade)), c.serial),
              c.expected);
  }
}

// Pairs of neighbouring days show that an era changes on the day, not with the year: 1989 is 昭和64
// up to 7 January and 平成1 from the 8th. The first year is written as 1, and later ones count from
// it: 2025 - 2019 + 1 = 7.
TEST(CertificateDates, EraYearsAtTheirBoundaries) {
  struct Case {
    int y, m, d;
    const char* expected;
  } cases[] = {
      {1912, 7, 29, "明治45"}, {1912, 7, 30, "大正1"}, {1926, 12, 24, "大正15"},
      {1926, 12, 25, "昭和1"}, {1989, 1, 7, "昭和64"}, {1989, 1, 8, "平成1"},
      {2019, 4, 30, "平成31"}, {2019, 5, 1, "令和1"},  {2025, 6, 30, "令和7"},
      {1868, 1, 1, "明治1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(EraYearText(c.y, c.m, c.d), Sj(c.expected));
  }
}

TEST(CertificateDates, PrintedDates) {
  const GradeIndex g3 = GradeIndexFromName(Sj("３級"));
  struct Case {
    // Split at the dots, with padding blanks kept, so " 4" stays " 4". A missing day leaves its
    // place empty before 日.
    const char* field;
    int style;
    // With kNoGrade the field may be a placeholder instead of a date. Under era years Tyyy becomes
    // 平成yy, while under Western years the year part is printed as it stands.
    GradeIndex grade;
    DateUse use;
    const char* expected;
  } cases[] = {
      {"1989.01.07", kJapaneseEraYears, g3, DateUse::kBirth, "昭和64年01月07日生"},
      {"1989.01.08", kJapaneseEraYears, g3, DateUse::kBirth, "平成1年01月08日生"},
      {"1926.12.25", kJapaneseEraYears, g3, DateUse::kBirth, "昭和1年12月25日生"},
      {"1989.01.07", kWesternYears, g3, DateUse::kBirth, "1989年01月07日生"},
      {"2009. 4. 5", kWesternYears, g3, DateUse::kIssue, "2009年 4月 5日"},
      {"2009. 4. 5", kJapaneseEraYears, g3, DateUse::kIssue, "平成21年 4月 5日"},
      {"Tyyy.mm.dd", kJapaneseEraYears, kNoGrade, DateUse::kBirth, "平成yy年mm月dd日生"},
      {"Kyyy.mm.dd", kWesternYears, kNoGrade, DateUse::kIssue, "Kyyy年mm月dd日"},
      {"2009.4", kWesternYears, g3, DateUse::kIssue, "2009年4月日"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(CertificateDateText(c.field, c.style, c.grade, c.use), Sj(c.expected));
  }
}

TEST(CertificateTexts, OtherBodiesNumberAndRightAlignedName) {
  CertificateLayout layout = CertificateLayout::Default();
  layout[Item::kName].dx = 10;
  CandidateRecord r = Record("３級");
  CertificateTexts t = ComposeCertificateTexts(layout, 2, r, 18, 18);
  EXPECT_EQ(At(t, Item::kNumber).text, "0123-ABC-03K-00018");
  EXPECT_EQ(At(t, Item::kNumber).x, 400);
  EXPECT_EQ(At(t, Item::kName).text, r.name);
  // Aligned to the right: 8 bytes at half of size 120 take 480 units, and dx is added, giving
  // 1150.
  EXPECT_EQ(At(t, Item::kName).x, 2020 - 400 + 10 - 8 * (120 / 2));
  // Western years: (size / 2) × (field length + 8)
  EXPECT_EQ(At(t, Item::kBirthDate).text, Sj("2012年 4月 5日生"));
  // The field has 10 bytes and the printed date is reckoned 8 longer: 1600 - 25 * 18 = 1150.
  EXPECT_EQ(At(t, Item::kBirthDate).x, 2000 - 400 - (50 / 2) * (10 + 8));
  EXPECT_EQ(At(t, Item::kGrade).x, 450);
  EXPECT_EQ(At(t, Item::kIssueDate).text, Sj("2025年06月30日"));
  EXPECT_EQ(At(t, Item::kIssueDate).x, 480);

  layout.eraStyle = kJapaneseEraYears;
  t = ComposeCertificateTexts(layout, 3, r, 18, 18);
  EXPECT_EQ(At(t, Item::kBirthDate).text, Sj("平成24年 4月 5日生"));
  // An era year makes the text two bytes longer than a Western one, so the start moves left by 2 *
  // 25 units, to 1100.
  EXPECT_EQ(At(t, Item::kBirthDate).x, 2000 - 400 - (50 / 2) * (10 + 10));
}

TEST(CertificateTexts, BodyOnePrintsTheSchoolNameAndPlacesFromTheLeft) {
  CertificateLayout layout = CertificateLayout::Default();
  layout[Item::kNumber].size = 37;  // size / 4 truncates to 9
  layout[Item::kNumber].dx = -5;
  CandidateRecord r = Record("３級");
  r.schoolName = Sj("そろばん塾");  // 10 bytes
  CertificateTexts t = ComposeCertificateTexts(layout, 1, r, 18, 5);
  EXPECT_EQ(At(t, Item::kNumber).text, r.schoolName);
  // The school name is shifted left by a quarter of the size per byte, and the quarter is
  // truncated before multiplying: 400 - 5 - 10 * 9 = 305.
  EXPECT_EQ(At(t, Item::kNumber).x, 400 - 5 - 10 * 9);
  // Unlike in the other bodies, the name and birth date start at the layout's own x, whatever
  // their length.
  EXPECT_EQ(At(t, Item::kName).x, 400);
  EXPECT_EQ(At(t, Item::kBirthDate).x, 400);
}

TEST(CertificateTexts, SixByteGradeStartsHalfASizeFurtherLeft) {
  CertificateLayout layout = CertificateLayout::Default();
  layout[Item::kGrade].dx = 7;
  auto gradeX = [&](const char* grade) {
    CandidateRecord r = Record(grade);
    return At(ComposeCertificateTexts(layout, 2, r, GradeIndexFromName(r.grade), 1), Item::kGrade)
        .x;
  };
  EXPECT_EQ(gradeX("３級"), 457);
  EXPECT_EQ(gradeX("初段"), 457);
  // This grade has three double-byte characters instead of two, so it moves left by half of size
  // 200, to 357; dx still counts.
  EXPECT_EQ(gradeX("１０級"), 457 - 100);
}

}  // namespace
}  // namespace kalvora
