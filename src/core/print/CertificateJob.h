#pragma once
// One print action of certificates, in its calling order: Prepare, LoadLayout,
// BeginDocument, PrintCertificate once per certificate, EndDocument, then,
// once the printed certificates are marked "済", FollowUp.
#include "core/app/CandidateRecord.h"

namespace kalvora {

class CertificateJob {
 public:
  virtual ~CertificateJob() = default;
  virtual void Prepare() = 0;
  virtual void LoadLayout() = 0;
  // False when the print dialog was cancelled or no document could be started.
  virtual bool BeginDocument() = 0;
  // Composes, numbers and prints one page from the first six fields.
  virtual bool PrintCertificate(const CandidateRecord& data) = 0;
  // True only when the whole document was written to its file or the printer
  // system accepted the job: from then on its certificates count as issued
  // and their numbers as spent. False leaves every number where it was.
  virtual bool EndDocument() = 0;
  // Discards the document: nothing reaches the printer, no file is left and
  // the numbers go back.
  virtual void AbortDocument() = 0;
  // After an accepted document's certificates were marked: follows the job at
  // the printer and tells the teacher what became of it.
  virtual void FollowUp() = 0;
};

}  // namespace kalvora
