/*
 * Tables of grades and settings pin down when a certificate is refused and which CP932 notice goes
 * with each refusal. Grade names pass through GradeIndexFromName first, so the rule works on an
 * index rather than on the text.
 */
#include "core/lists/CertificateRule.h"

#include <gtest/gtest.h>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {

TEST(CertificateRule, RefusalsByGradeModeBodyAndSetting) {
  using R = CertificateRefusal;
  // In these rows the lowest-kyu setting bites only at body 3: １５級 with "10" is refused there but
  // passes at 6, as ２０級 does at 2. The setting is matched as exact text, so "20 " with a blank
  // does not count as "20".
  struct Case {
    const char* grade;
    GradeMode mode;
    int bodyOrSet;
    const char* lowest;
    R expected;
  } cases[] = {
      {"初段", GradeMode::kAll, 3, "10", R::kNone},
      {"初段", GradeMode::kNoDanCertificates, 2, "20", R::kDanGrade},
      {"十段", GradeMode::kKyuOnly, 1, "20", R::kDanGrade},
      {"１級", GradeMode::kKyuOnly, 3, "10", R::kNone},
      {"１０級", GradeMode::kAll, 3, "10", R::kNone},
      {"１１級", GradeMode::kAll, 3, "10", R::kLowKyu},
      {"１５級", GradeMode::kAll, 3, "10", R::kLowKyu},
      {"１５級", GradeMode::kAll, 3, "20", R::kNone},
      {"１５級", GradeMode::kAll, 3, "20 ", R::kLowKyu},
      {"２０級", GradeMode::kAll, 2, "10", R::kNone},
      {"１５級", GradeMode::kAll, 6, "10", R::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.grade) + " set " + std::to_string(c.bodyOrSet));
    GradeIndex g = GradeIndexFromName(Utf8ToCp932(c.grade));
    EXPECT_EQ(CheckCertificateRule(g, c.mode, c.bodyOrSet, c.lowest), c.expected);
  }
}

TEST(CertificateRule, NoticeTexts) {
  EXPECT_EQ(Cp932ToUtf8(RefusalMessage(CertificateRefusal::kDanGrade)),
            "段位の証書は発行しません。");
  EXPECT_EQ(Cp932ToUtf8(RefusalMessage(CertificateRefusal::kLowKyu)),
            "20級～11級の証書は発行しません。");
  EXPECT_TRUE(RefusalMessage(CertificateRefusal::kNone).empty());
  EXPECT_EQ(Cp932ToUtf8(RefusalCaption()), "告知");
}

}  // namespace
}  // namespace kalvora
