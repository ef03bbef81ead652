#pragma once
// The mechanics of one print job shared by the certificate and list printers.
// Where the document goes: the station's PDF folder when one is set; else a
// printer chosen in the print dialog, the document laid out on the printer's
// own printable area and handed to the printer system as one job; else, when
// no printer is installed (or the printer system is not running), a new PDF
// file in the station folder. Also the page metrics and the texts the screens
// show.
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "core/app/StationConfig.h"
#include "core/print/CertificatePage.h"
#include "core/print/PrinterStatus.h"

class QPainter;
class QPrinter;
class QTemporaryDir;
class QWidget;

namespace kalvora {

class CupsClient;

// What tells one kind of print job from another.
struct PrintJobKind {
  // The PDF folder setting of the station; empty means a printer when there is one.
  const std::string& pdfFolder;
  // Stem of the PDF file names, before the time stamp.
  QString pdfStem;
  // Shown, followed by the path, when the PDF folder or file cannot be made.
  QString folderError;
  QString fileError;
  // Where the PDF files go when no printer is installed, in the station folder.
  QString noPrinterFolder;
  // The document in the messages ("賞状", "成績リスト").
  QString documentName;
  // Lists are followed at the printer as soon as the job is taken; certificates
  // only after their lines are marked (FollowUp).
  bool followUpInEnd = true;
};

PrintJobKind CertificateJobKind(const StationConfig& config);
// pdfStem: the list's own name ("全員成績リスト_"), so that its files tell one list from another.
PrintJobKind ListJobKind(const StationConfig& config,
                         const QString& pdfStem = QStringLiteral("成績リスト_"));
PrintJobKind ProgressReportJobKind(const StationConfig& config);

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
  // True only when the document was completely written (PDF) or accepted by
  // the printer system; otherwise ErrorText says why and nothing was printed.
  bool End();
  // End without the follow-up, for work off the screen's thread: the caller
  // calls FollowUp afterwards on the screen's thread.
  bool Finish();
  // Before anything was printed: leaves the printer and writes the document
  // to a new file in the no-printer PDF folder instead. False (ErrorText says
  // why) when that file cannot be made.
  bool SwitchToPdfFile();
  // True when the document goes to a printer, not to a file.
  bool ToPrinter() const { return output_ == Output::kPrinter; }
  // Discards the job: nothing is sent to the printer, no PDF file is left.
  void Abort();
  // After End: follows the job at the printer (or names the PDF file written
  // for want of a printer) and tells the teacher when it did not come out;
  // `affected` lists the document's pages the teacher must look after then,
  // under `affectedIntro`.
  void FollowUp(const QStringList& affected = {}, const QString& affectedIntro = {});

  bool Running() const;
  // Valid between a successful Begin and End.
  QPainter& Painter() { return *painter_; }
  const QString& ErrorText() const { return errorText_; }
  // The PDF file of the document when it went to a file.
  const QString& OutputFile() const { return outputFile_; }
  const PageMetrics& Page() const { return page_; }
  int PagesPrinted() const { return pagesPrinted_; }
  // The printer chosen in the dialog; empty when the document went to a file.
  const std::string& Printer() const { return printerName_; }
  // The printer system's job id once it took the document; 0 otherwise.
  int JobId() const { return jobId_; }

 private:
  enum class Output { kNone, kPdfFolder, kNoPrinterPdf, kChosenPdf, kPrinter };

  bool AskForPrinter(const std::vector<PrinterStatus>& printers);
  bool SetUpPdfFile(const QString& folderName);
  bool SetUpPrinterDocument();
  bool StartPainter();
  bool HandOver();
  void Release();

  const StationConfig& config_;
  PrintJobKind kind_;
  QWidget* dialogParent_;
  Output output_ = Output::kNone;
  std::unique_ptr<CupsClient> cups_;
  std::unique_ptr<QTemporaryDir> spool_;  // the printer's document until it is handed over
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  PageMetrics page_;
  int pagesPrinted_ = 0;
  QString errorText_;
  QString outputFile_;
  std::string printerName_;
  int jobId_ = 0;
};

}  // namespace kalvora
