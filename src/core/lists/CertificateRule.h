#pragma once
// Which passed grades receive a certificate: shared by the result screen, the
// results browser and batch printing.
#include <string>

#include "core/app/StationConfig.h"
#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {

enum class CertificateRefusal {
  kNone,
  kDanGrade,  // grade modes other than 0 issue no dan certificates
  kLowKyu,    // ２０級 to １１級 under コルベナ会 unless APKeyJSP is "20"
};

// The body (or, on the result screen, the problem set) whose low kyu grades
// get no certificate unless the lowest certificate grade is set to ２０級.
inline constexpr int kLowKyuRestrictedBody = 3;
inline constexpr GradeIndex kHighestRestrictedKyu = 10;   // １１級
inline constexpr const char* kAllKyuCertificates = "20";  // APKeyJSP

// bodyOrSet: the body number (lists) or the problem set number (result screen).
CertificateRefusal CheckCertificateRule(GradeIndex grade, GradeMode mode, int bodyOrSet,
                                        const std::string& lowestCertificateKyu);

// The notice shown for a refusal (CP932; empty for kNone) and its caption "告知".
const std::string& RefusalMessage(CertificateRefusal refusal);
const std::string& RefusalCaption();

}  // namespace kalvora
