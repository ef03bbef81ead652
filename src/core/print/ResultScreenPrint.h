#pragma once
// The result screen's "print now": the certificate rule, one certificate, and
// the "済" line in the pending result file once it was printed.
#include <functional>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/app/StationConfig.h"
#include "core/lists/CertificateRule.h"
#include "core/print/CertificateJob.h"
#include "core/text/DateText.h"

namespace kalvora {

inline constexpr const char* kIssuedMark = "\x8d\xcf";  // 済

struct ResultScreenPrintRequest {
  CandidateRecord candidate;  // the screen's copy; its grade is the grade sat
  CalendarDate today;
  GradeMode gradeMode = GradeMode::kAll;
  int setNumber = 0;                 // the problem set in force
  std::string lowestCertificateKyu;  // APKeyJSP
  std::string pendingPath;           // empty when the pending result file was not written
};

struct ResultScreenPrintOutcome {
  CertificateRefusal refusal = CertificateRefusal::kNone;  // a notice to show
  bool attempted = false;  // the print dialog was reached: counts as a print attempt
  bool printed = false;
  bool marked = false;  // "済" was appended to the pending result file
};

// RecordStore::AppendLine: appends text and CR LF to an existing file.
using AppendLineFunction = std::function<int(const std::string& path, const std::string& text)>;

ResultScreenPrintOutcome PrintResultCertificate(const ResultScreenPrintRequest& request,
                                                CertificateJob& job,
                                                const AppendLineFunction& appendLine);

}  // namespace kalvora
