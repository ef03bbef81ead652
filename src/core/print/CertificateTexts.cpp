/*
 * Turns a candidate's record into the five printed lines of a certificate, each with a horizontal
 * start in layout units. The layout supplies positions, sizes and era style, and the body number
 * picks between two arrangements. For kSchoolNameBody the name and birth date start at their X,
 * otherwise they are set back from a right edge by an estimated width. Widths are estimated from
 * byte counts, since a CP932 byte stands for roughly half a character size.
 */
#include "core/print/CertificateTexts.h"

#include "core/print/CertificateDates.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

constexpr int kDanNumberBase = kHighestKyuGrade;  // 初段 is 1D
constexpr int kKyuNumberBase = 21;                // ２０級 is 20K, １級 is 1K
constexpr int64_t kNameRightEdge = 2020;
constexpr int64_t kBirthDateRightEdge = 2000;
constexpr size_t kLongGradeBytes = 5;  // longer grade texts start half a size further left

int64_t Len(const std::string& text) {
  return static_cast<int64_t>(text.size());
}

}  // namespace

std::string CertificateNumberText(const std::string& schoolNumber, const std::string& schoolName,
                                  GradeIndex grade, int serial) {
  const char* number = schoolNumber.c_str();
  const char* name = schoolName.c_str();
  if (IsKyuGrade(grade)) {
    // The number falls as the grade index rises: index 1 gives 20K and index 20 gives 01K, padded
    // to two digits.
    return StringPrintf("%s-%s-%02dK-%05d", number, name, kKyuNumberBase - grade, serial);
  }
  if (IsDanGrade(grade)) {
    return StringPrintf("%s-%s-%02dD-%05d", number, name, grade - kDanNumberBase, serial);
  }
  return StringPrintf("%s-%s-TEST-%05d", number, name, serial);
}

CertificateTexts ComposeCertificateTexts(const CertificateLayout& layout, int bodyNumber,
                                         const CandidateRecord& data, GradeIndex grade,
                                         int serial) {
  const bool nameBody = bodyNumber == kSchoolNameBody;
  auto start = [&layout](CertificateItem item) {
    return static_cast<int64_t>(layout[item].x) + layout[item].dx;
  };
  // Right-aligned items start from the mirror image of their X.
  auto mirrored = [&layout](CertificateItem item, int64_t edge) {
    // X counts leftwards from the edge here, but dx still moves the text right. With the default
    // name X of 400 and an edge of 2020 the result is 1620 + dx.
    return edge - layout[item].x + layout[item].dx;
  };
  auto size = [&layout](CertificateItem item) -> int64_t { return layout[item].size; };
  CertificateTexts texts;

  ItemText& number = texts[static_cast<int>(CertificateItem::kNumber)];
  if (nameBody) {
    number.text = data.schoolName;
    // A quarter of the size per byte is half the estimated width, so the school name is centred on
    // X. At size 35, 20 bytes move it 20 * 8 = 160 to the left.
    number.x =
        start(CertificateItem::kNumber) - Len(number.text) * (size(CertificateItem::kNumber) / 4);
  } else {
    number.text = CertificateNumberText(data.schoolNumber, data.schoolName, grade, serial);
    number.x = start(CertificateItem::kNumber);
  }

  ItemText& name = texts[static_cast<int>(CertificateItem::kName)];
  name.text = data.name;
  // Taking off the whole estimated width makes the name end near the mirrored edge: 8 bytes at
  // size 120 start at 1620 - 8 * 60 = 1140.
  name.x = nameBody ? start(CertificateItem::kName)
                    : mirrored(CertificateItem::kName, kNameRightEdge) -
                          Len(name.text) * (size(CertificateItem::kName) / 2);

  ItemText& birth = texts[static_cast<int>(CertificateItem::kBirthDate)];
  birth.text = CertificateDateText(data.birthDate, layout.eraStyle, grade, DateUse::kBirth);
  // The width comes from the raw date field plus a fixed allowance, not from the composed text.
  // With Western years an 8-byte field counts as 16 half widths, which at size 50 is 400.
  const int64_t halfWidths = Len(data.birthDate) + (layout.eraStyle == kJapaneseEraYears ? 10 : 8);
  birth.x = nameBody ? start(CertificateItem::kBirthDate)
                     : mirrored(CertificateItem::kBirthDate, kBirthDateRightEdge) -
                           (size(CertificateItem::kBirthDate) / 2) * halfWidths;

  ItemText& gradeText = texts[static_cast<int>(CertificateItem::kGrade)];
  gradeText.text = data.grade;
  // Shifts by half a character size once, however long the text is: at the default size of 200 a
  // 6-byte grade starts at 450 - 100 = 350.
  gradeText.x = start(CertificateItem::kGrade) -
                (data.grade.size() > kLongGradeBytes ? size(CertificateItem::kGrade) / 2 : 0);

  ItemText& issue = texts[static_cast<int>(CertificateItem::kIssueDate)];
  issue.text = CertificateDateText(data.issueDate, layout.eraStyle, grade, DateUse::kIssue);
  issue.x = start(CertificateItem::kIssueDate);
  return texts;
}

}  // namespace kalvora
