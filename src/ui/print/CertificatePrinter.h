#pragma once
// Prints certificates of the station's certification body onto its forms:
// through the print dialog onto a printer, into a new PDF file when the
// station names a PDF folder, or into the station's 賞状PDF folder when no
// printer is installed. A certificate's number is spent only when its page
// reached the printer system (or its file); otherwise it goes back.
#include <QString>
#include <QStringList>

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
  void FollowUp() override;

  // Why the last BeginDocument or EndDocument failed (empty after a cancelled dialog).
  const QString& ErrorText() const { return errorText_; }
  // The PDF file of the document when it went to a file.
  const QString& OutputFile() const { return job_.OutputFile(); }
  const PageMetrics& Page() const { return job_.Page(); }
  const PrintJob& Job() const { return job_; }
  CertificateComposer& Composer() { return composer_; }
  // One line per certificate of the document: name, grade and number.
  const QStringList& Certificates() const { return certificates_; }

 private:
  StationConfig& config_;
  CertificateComposer composer_;
  QtFaceMetrics faces_;
  PrintJob job_;
  QString errorText_;
  QStringList certificates_;
};

}  // namespace kalvora
