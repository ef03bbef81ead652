/*
 * Decides whether a grade may receive a certificate and supplies the notice for a refusal.
 * CheckCertificateRule yields the reason, which RefusalMessage maps to a text, while
 * RefusalCaption gives the one caption used for them.
 */
#include "core/lists/CertificateRule.h"

namespace kalvora {

CertificateRefusal CheckCertificateRule(GradeIndex grade, GradeMode mode, int bodyOrSet,
                                        const std::string& lowestCertificateKyu) {
  // Tested first, so a dan grade outside kAll is refused whatever the body or lowest grade
  // setting.
  if (mode != GradeMode::kAll && grade > kHighestKyuGrade) return CertificateRefusal::kDanGrade;
  // All three conditions must hold: under body 3, grade 10 is refused unless the setting is
  // exactly "20", while grade 11 passes.
  if (grade <= kHighestRestrictedKyu && bodyOrSet == kLowKyuRestrictedBody &&
      lowestCertificateKyu != kAllKyuCertificates) {
    return CertificateRefusal::kLowKyu;
  }
  return CertificateRefusal::kNone;
}

// The texts are static, so the returned reference stays valid. The low kyu literal is split before
// "11" because a hex escape would swallow the digits after it.
const std::string& RefusalMessage(CertificateRefusal refusal) {
  // 段位の証書は発行しません。
  static const std::string kDan =
      "\x92\x69\x88\xca\x82\xcc\x8f\xd8\x8f\x91\x82\xcd\x94\xad\x8d\x73\x82\xb5\x82\xdc\x82\xb9"
      "\x82\xf1\x81\x42";
  // 20級～11級の証書は発行しません。
  static const std::string kLowKyu =
      "20\x8b\x89\x81\x60"
      "11\x8b\x89\x82\xcc\x8f\xd8\x8f\x91\x82\xcd\x94\xad\x8d\x73\x82\xb5\x82\xdc\x82\xb9\x82\xf1"
      "\x81\x42";
  static const std::string kNone;
  switch (refusal) {
    case CertificateRefusal::kDanGrade:
      return kDan;
    case CertificateRefusal::kLowKyu:
      return kLowKyu;
    case CertificateRefusal::kNone:
      break;
  }
  return kNone;
}

const std::string& RefusalCaption() {
  static const std::string kCaption = "\x8d\x90\x92\x6d";  // 告知
  return kCaption;
}

}  // namespace kalvora
