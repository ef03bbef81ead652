#pragma once
// Certificates for rows of the batch list in one print job: one document, one
// page per certificate. A line is marked "済" only when its page was composed
// and the whole document ended without error, so a failed, cancelled or
// killed job never marks a certificate that did not come out. The serial
// counters are saved with every page, so numbers stay unique after a crash.
#include <functional>
#include <string>
#include <vector>

#include "core/app/CandidateRecord.h"
#include "core/app/StationConfig.h"
#include "core/lists/CertificateRule.h"
#include "core/lists/ListSearch.h"
#include "core/print/CertificateJob.h"

namespace kalvora {

class RecordStore;

struct BatchRules {
  std::string schoolNumber;  // SchoolInfo, CP932
  std::string schoolName;
  GradeMode gradeMode = GradeMode::kAll;
  int bodyNumber = 0;
  std::string lowestCertificateKyu;  // APKeyJSP
};

// School, name, birth date, grade and exam date (the first 10 bytes of 日時).
CandidateRecord CertificateDataFor(const StudentsTable& table, const ListRow& row,
                                   const BatchRules& rules);

CertificateRefusal CertificateRefusalFor(const StudentsTable& table, const ListRow& row,
                                         const BatchRules& rules);

// Sets the line's 証書 to "済" in the student's book through the store; 0 when
// the book has no line with that 日時 any more (nothing is written then).
int MarkCertificateIssued(RecordStore& store, const std::string& name,
                          const std::string& birthDate, const std::string& dateTime);

// (name, birth date, 日時) → 1 when marked.
using MarkIssuedFunction = std::function<int(const std::string& name, const std::string& birthDate,
                                             const std::string& dateTime)>;

struct BatchOutcome {
  int printable = 0;        // rows the certificate rule lets through
  bool started = false;     // the print dialog was accepted and the document began
  bool cancelled = false;   // stopped by the teacher: the document was dropped
  bool completed = false;   // every page composed and the document ended without error
  int printed = 0;          // pages composed in a document that ended without error
  int marked = 0;           // lines marked "済"
  int lowKyuRefused = 0;    // rows skipped as ２０級…１１級: one notice when above 0
  int otherRefused = 0;     // rows skipped silently (dan grades in a kyu mode)
};

// After each certificate composed (done of total): false stops the batch.
using BatchStep = std::function<bool(int done, int total)>;

// Skips the rows the certificate rule refuses (without messages), prints the
// others in list order, then marks the printed ones. No job starts when the
// rule leaves nothing to print; a page that cannot be printed ends the job there.
// A batch stopped by `step` drops its document and marks nothing.
BatchOutcome PrintCertificateBatch(const StudentsTable& table, const std::vector<ListRow>& rows,
                                   const BatchRules& rules, CertificateJob& job,
                                   const MarkIssuedFunction& markIssued,
                                   const BatchStep& step = {});

}  // namespace kalvora
