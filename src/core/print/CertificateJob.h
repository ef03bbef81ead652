#pragma once
// One print action of certificates, in its calling order: Prepare, LoadLayout,
// BeginDocument, PrintCertificate once per certificate, EndDocument (or
// AbortDocument to drop it).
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
  // False when the document could not be finished.
  virtual bool EndDocument() = 0;
  // Instead of EndDocument: the document begun is dropped, nothing of it is
  // printed or kept.
  virtual void AbortDocument() {}
};

}  // namespace kalvora
