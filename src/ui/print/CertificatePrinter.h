#pragma once
// Prints certificates of the station's certification body onto its forms:
// through the print dialog onto a printer, or, when the station names a PDF
// folder, into a new PDF file there without a dialog.
#include <QString>

#include "core/app/StationConfig.h"
#include "core/print/CertificateComposer.h"
#include "core/print/CertificateJob.h"
#include "ui/print/PrintJob.h"
#include "ui/print/QtFaceMetrics.h"

class QWidget;

namespace kalvora {

class CertificatePrinter : public CertificateJob {
 public:
  // Uses the configuration folder, body, serial counters and PDF folder of the
  // station; the counters are saved to INIT.DAT after every page.
  explicit CertificatePrinter(StationConfig& config, QWidget* dialogParent = nullptr);
  ~CertificatePrinter() override;

  void Prepare() override;
  void LoadLayout() override;
  bool BeginDocument() override;
  bool PrintCertificate(const CandidateRecord& data) override;
  bool EndDocument() override;
  void AbortDocument() override;

  // Why the last BeginDocument or EndDocument failed (empty after a cancelled dialog).
  const QString& ErrorText() const { return job_.ErrorText(); }
  // The PDF file of the document in PDF-folder mode.
  const QString& OutputFile() const { return job_.OutputFile(); }
  const PageMetrics& Page() const { return job_.Page(); }
  CertificateComposer& Composer() { return composer_; }

 private:
  StationConfig& config_;
  CertificateComposer composer_;
  QtFaceMetrics faces_;
  PrintJob job_;
};

}  // namespace kalvora
