#pragma once
// The mechanics of one print job shared by the certificate and list printers:
// the print dialog or a new PDF file in the station's PDF folder, the painter
// on the printer, the page metrics and the error texts the screens show.
#include <QString>
#include <memory>
#include <string>
#include <utility>

#include "core/app/StationConfig.h"
#include "core/print/CertificatePage.h"

class QPainter;
class QPrinter;
class QWidget;

namespace kalvora {

// What tells one kind of print job from another.
struct PrintJobKind {
  // The PDF folder setting of the station; empty means the print dialog.
  const std::string& pdfFolder;
  // Stem of the PDF file names, before the time stamp.
  QString pdfStem;
  // Shown, followed by the path, when the PDF folder or file cannot be made.
  QString folderError;
  QString fileError;
};

class PrintJob {
 public:
  PrintJob(const StationConfig& config, PrintJobKind kind, QWidget* dialogParent);
  ~PrintJob();

  // Asks for the printer (or opens the PDF file). False when the dialog was
  // cancelled (ErrorText empty) or printing cannot start (ErrorText says why).
  bool Begin();
  // Moves to a fresh page for the next one printed; false when the job is not
  // running or the printer refuses the page.
  bool StartPage();
  bool End();
  // Discards the job: nothing is sent to the printer and no PDF file is left.
  void Abort();

  bool Running() const;
  // Valid between a successful Begin and End.
  QPainter& Painter() { return *painter_; }
  const QString& ErrorText() const { return errorText_; }
  const QString& OutputFile() const { return outputFile_; }
  const PageMetrics& Page() const { return page_; }
  int PagesPrinted() const { return pagesPrinted_; }

 private:
  bool AskForPrinter();
  bool SetUpPdfFile();

  const StationConfig& config_;
  PrintJobKind kind_;
  QWidget* dialogParent_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  PageMetrics page_;
  int pagesPrinted_ = 0;
  QString errorText_;
  QString outputFile_;
};

}  // namespace kalvora
