/*
 * Checks the certificate rule, prints one certificate as a document of its own and then marks the
 * pending result file. Each step runs only if the one before it succeeded, and the outcome records
 * how far it got. The issue date is set on a copy, so the request stays unchanged.
 */
#include "core/print/ResultScreenPrint.h"

namespace kalvora {

ResultScreenPrintOutcome PrintResultCertificate(const ResultScreenPrintRequest& request,
                                                CertificateJob& job,
                                                const AppendLineFunction& appendLine) {
  ResultScreenPrintOutcome outcome;
  CandidateRecord data = request.candidate;
  data.issueDate = FormatDate(request.today.year, request.today.month, request.today.day);
  GradeIndex grade = GradeIndexFromName(data.grade);
  outcome.refusal = CheckCertificateRule(grade, request.gradeMode, request.setNumber,
                                         request.lowestCertificateKyu);
  if (outcome.refusal != CertificateRefusal::kNone) return outcome;

  outcome.attempted = true;
  job.Prepare();
  job.LoadLayout();
  if (!job.BeginDocument()) return outcome;
  if (!job.PrintCertificate(data)) {
    job.AbortDocument();
    return outcome;
  }
  // Only a document the printer took (or its file) is a printed certificate.
  outcome.printed = job.EndDocument();
  if (!outcome.printed) return outcome;
  if (!request.pendingPath.empty()) {
    // A failed mark leaves printed true, and FollowUp still runs.
    outcome.marked = appendLine(request.pendingPath, kIssuedMark) == 1;
  }
  job.FollowUp();
  return outcome;
}

}  // namespace kalvora
