/*
 * Carries one document from the choice of its destination to the message about its fate. Begin
 * settles the destination in output_, and the later steps branch on that value. Every destination
 * is drawn as a PDF through QPrinter: a file destination keeps it under outputFile_, while a
 * printer job draws into a temporary folder that HandOver submits. The calls run Begin, StartPage
 * before each page is drawn, then End, or Finish with FollowUp later. Begin clears what the
 * previous document left, so one object can print several in turn.
 */
#include "ui/print/PrintJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/app/KenteiConfig.h"
#include "core/app/StationPaths.h"
#include "core/text/DateText.h"
#include "ui/controls/StationMessage.h"
#include "ui/print/CertificatePrintDialog.h"
#include "ui/print/CupsClient.h"
#include "ui/print/CupsJobWatch.h"

namespace kalvora {
namespace {

constexpr int kResolution = 600;
const QString kCaption = QStringLiteral("印刷");
const QString kSpoolFile = QStringLiteral("document.pdf");

// A name that no earlier document of the folder has taken.
QString NewPdfPath(const QDir& folder, const QString& stemPrefix) {
  QString stem = stemPrefix + QString::fromStdString(FormatFileStamp(CurrentLocalTime()));
  QString path = folder.filePath(stem + ".pdf");
  // The first suffix is 2: if the plain stem is taken, the names tried are stem_2.pdf, stem_3.pdf
  // and so on.
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = folder.filePath(stem + "_" + QString::number(n) + ".pdf");
  }
  return path;
}

QString Millimetres(int hundredths) {
  // Always two decimals: 21000 gives "210.00".
  return QString::number(hundredths / 100.0, 'f', 2);
}

}  // namespace

PrintJobKind CertificateJobKind(const StationConfig& config) {
  // The first member is a reference to the configuration's own string, so the configuration must
  // outlive the kind, and Begin sees the setting as it is at that moment.
  return {config.certificatePdfFolder,
          QStringLiteral("賞状_"),
          QStringLiteral("賞状のPDFフォルダを作成できません。"),
          QStringLiteral("賞状のPDFファイルを作成できません。"),
          QStringLiteral("賞状PDF"),
          QStringLiteral("賞状"),
          false};
}

PrintJobKind ListJobKind(const StationConfig& config, const QString& pdfStem) {
  return {config.listPdfFolder,
          pdfStem,
          QStringLiteral("リストのPDFフォルダを作成できません。"),
          QStringLiteral("リストのPDFファイルを作成できません。"),
          QStringLiteral("リストPDF"),
          QStringLiteral("成績リスト"),
          true};
}

PrintJobKind ProgressReportJobKind(const StationConfig& config) {
  // Reports share the lists' folders, error texts and immediate follow-up; only the file stem and
  // the document name differ.
  PrintJobKind kind = ListJobKind(config);
  kind.pdfStem = QStringLiteral("成績の記録_");
  kind.documentName = QStringLiteral("成績の記録");
  return kind;
}

PrintJob::PrintJob(const StationConfig& config, PrintJobKind kind, QWidget* dialogParent)
    : config_(config), kind_(std::move(kind)), dialogParent_(dialogParent) {}

PrintJob::~PrintJob() {
  // A painter still here means the document was never finished, so its partial output is
  // discarded.
  if (painter_) Abort();
}

bool PrintJob::AskForPrinter(const std::vector<PrinterStatus>& printers) {
  const std::string last = config_.dataRoot.empty()
                               ? std::string()
                               : ReadLastPrinter(config_.ConfigFile(paths::kKenteiConfigIni));
  CertificatePrintDialog dialog(*cups_, printers, last, dialogParent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  printerName_ = dialog.ChosenPrinter();
  return true;
}

bool PrintJob::SetUpPdfFile(const QString& folderName) {
  // absoluteFilePath leaves an absolute folder name as it is and puts a relative one under the
  // data root.
  QDir folder(QDir(QString::fromStdString(config_.dataRoot)).absoluteFilePath(folderName));
  if (!folder.mkpath(".")) {
    errorText_ = kind_.folderError + "\n" + folder.path();
    return false;
  }
  outputFile_ = NewPdfPath(folder, kind_.pdfStem);
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(outputFile_);
  printer_->setResolution(kResolution);
  // No margins: a certificate's form is the whole sheet, and a list keeps its
  // own margin inside the printable area.
  printer_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return true;
}

bool PrintJob::SetUpPrinterDocument() {
  spool_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kalvora-print-XXXXXX");
  if (!spool_->isValid()) {
    errorText_ = QStringLiteral("印刷データを作る場所がありません。\n") + QDir::tempPath();
    return false;
  }
  // The printer's own paper and printable area, its zero margins included:
  // positions are fractions of what the printer can reach.
  const PrinterMedia m = cups_->Media(printerName_);
  // The sizes come in 1/100 mm and are divided to whole millimetres and fractions: 21000 becomes
  // 210.0. ExactMatch keeps Qt from replacing the reported paper with a standard size that is
  // merely close.
  const QPageSize size(QSizeF(m.width / 100.0, m.length / 100.0), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  const QMarginsF margins(m.left / 100.0, m.top / 100.0, m.right / 100.0, m.bottom / 100.0);
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(spool_->filePath(kSpoolFile));
  printer_->setResolution(kResolution);
  if (!printer_->setPageLayout(
          QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter))) {
    errorText_ =
        QStringLiteral("プリンター「%1」の用紙（%2 × %3 mm）に印刷できません。")
            .arg(QString::fromStdString(printerName_), Millimetres(m.width), Millimetres(m.length));
    return false;
  }
  return true;
}

bool PrintJob::Begin() {
  Release();
  errorText_.clear();
  outputFile_.clear();
  printerName_.clear();
  pagesPrinted_ = 0;
  jobId_ = 0;
  bool ready = false;
  if (!kind_.pdfFolder.empty()) {
    output_ = Output::kPdfFolder;
    ready = SetUpPdfFile(QString::fromStdString(kind_.pdfFolder));
  } else {
    // The client stays a member after the printers are listed, because the media query, the
    // hand-over and FollowUp's job watch all use it.
    cups_ = std::make_unique<CupsClient>();
    const std::vector<PrinterStatus> printers = cups_->Printers();
    if (printers.empty()) {
      // No printer installed, or no printer system running: a file the teacher is told of.
      output_ = Output::kNoPrinterPdf;
      ready = SetUpPdfFile(kind_.noPrinterFolder);
    } else {
      output_ = Output::kPrinter;
      // A cancelled dialog stops here with errorText_ still empty, which is how callers tell a
      // cancel from a failure.
      ready = AskForPrinter(printers) && SetUpPrinterDocument();
    }
  }
  if (!ready) {
    Release();
    return false;
  }
  return StartPainter();
}

bool PrintJob::StartPainter() {
  printer_->setDocName(QString());
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    errorText_ = output_ == Output::kPrinter ? QStringLiteral("印刷を開始できません。")
                                             : kind_.fileError + "\n" + outputFile_;
    Release();
    return false;
  }
  // The metrics are read only after the layout is set and the painter has begun. At 600 dots per
  // inch an A4 sheet without margins is about 4960 pixels wide (210 / 25.4 × 600).
  page_.width = printer_->width();
  page_.height = printer_->height();
  page_.widthMm = printer_->widthMM();
  page_.heightMm = printer_->heightMM();
  return true;
}

bool PrintJob::Running() const {
  return painter_ && painter_->isActive();
}

bool PrintJob::StartPage() {
  if (!Running()) return false;
  // The painter already stands on the first page after begin, so newPage is called only from the
  // second page on. Calling it for the first would put a blank sheet in front.
  if (pagesPrinted_ > 0 && !printer_->newPage()) return false;
  ++pagesPrinted_;
  return true;
}

bool PrintJob::End() {
  if (!Finish()) return false;
  if (kind_.followUpInEnd) FollowUp();
  return true;
}

bool PrintJob::SwitchToPdfFile() {
  // Once a page is counted its drawing is in the old document and could not be carried over, so
  // the switch is refused.
  if (!Running() || pagesPrinted_ > 0) return false;
  painter_->end();
  Release();
  printerName_.clear();
  // Kept apart from kNoPrinterPdf so that FollowUp names the file without claiming that there is
  // no printer.
  output_ = Output::kChosenPdf;
  if (!SetUpPdfFile(kind_.noPrinterFolder) || !StartPainter()) {
    Release();
    return false;
  }
  return true;
}

bool PrintJob::Finish() {
  if (!painter_) return false;
  // The painter must end before HandOver reads the spool file, since only then is the PDF
  // complete.
  const bool written = painter_->end();
  painter_.reset();
  printer_.reset();
  if (!written) {
    // The text is built before Abort, which clears the outputFile_ it quotes.
    errorText_ = output_ == Output::kPrinter ? QStringLiteral("印刷データを作成できません。")
                                             : kind_.fileError + "\n" + outputFile_;
    Abort();
    return false;
  }
  if (output_ == Output::kPrinter && !HandOver()) return false;
  return true;
}

bool PrintJob::HandOver() {
  const JobHandOver job = cups_->Submit(printerName_, kind_.documentName.toStdString(),
                                        spool_->filePath(kSpoolFile).toStdString());
  // This also happens when the job was refused, so another attempt needs a new Begin and the pages
  // drawn again.
  spool_.reset();  // the printer system keeps its own copy
  if (!job.accepted) {
    errorText_ = QStringLiteral("印刷できませんでした。\n") + QString::fromStdString(job.error);
    return false;
  }
  // Set only for an accepted job; a refusal leaves 0, and FollowUp then has nothing to follow.
  jobId_ = job.jobId;
  if (!config_.dataRoot.empty())
    RememberLastPrinter(config_.ConfigFile(paths::kKenteiConfigIni), printerName_);
  return true;
}

void PrintJob::Abort() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  printer_.reset();
  // A printer job has no file of its own to remove; its PDF goes with the temporary folder below.
  if (output_ != Output::kPrinter && !outputFile_.isEmpty()) QFile::remove(outputFile_);
  outputFile_.clear();
  spool_.reset();
}

void PrintJob::Release() {
  // The painter draws on the printer object and has to go before it. Unlike Abort, this neither
  // deletes the output file nor forgets its name.
  painter_.reset();
  printer_.reset();
  spool_.reset();
}

void PrintJob::FollowUp(const QStringList& affected, const QString& affectedIntro) {
  if (output_ == Output::kNoPrinterPdf && !outputFile_.isEmpty()) {
    ShowStationMessage(dialogParent_,
                       QStringLiteral("プリンターがないため、%1をPDFファイルに保存しました。\n%2")
                           .arg(kind_.documentName, outputFile_),
                       kCaption, QMessageBox::Information);
    return;
  }
  if (output_ == Output::kChosenPdf && !outputFile_.isEmpty()) {
    ShowStationMessage(
        dialogParent_,
        QStringLiteral("%1をPDFファイルに保存しました。\n%2").arg(kind_.documentName, outputFile_),
        kCaption, QMessageBox::Information);
    return;
  }
  // A document in the station's PDF folder ends here without a message, as does a job that was not
  // taken.
  if (output_ != Output::kPrinter || jobId_ == 0) return;
  const JobWatchOutcome outcome =
      WatchCupsJob(*cups_, printerName_, jobId_, kind_.documentName, dialogParent_);
  const QString printer = QString::fromStdString(printerName_);
  QString text;
  switch (outcome.verdict) {
    case JobVerdict::kCompleted:
    // The teacher stopped waiting or the job simply has not ended, so there is no failure to
    // report.
    case JobVerdict::kWaiting:
      return;
    case JobVerdict::kCancelled:
      text = QStringLiteral("プリンター「%1」で%2の印刷が取り消されました。");
      break;
    case JobVerdict::kAborted:
      text = QStringLiteral("プリンター「%1」で%2の印刷が中止されました。");
      break;
    case JobVerdict::kWaitingForPrinter:
      text = QStringLiteral(
          "プリンター「%1」が止まっているため、%2はまだ印刷されていません。\n"
          "プリンターが再開すると印刷されます。");
      break;
  }
  // Both values go in with one call, so a "%2" inside a printer name is not taken for a
  // placeholder.
  text = text.arg(printer, kind_.documentName);
  if (!outcome.reason.empty())
    text += QStringLiteral("\n（%1）").arg(QString::fromStdString(outcome.reason));
  if (!affected.isEmpty()) text += "\n\n" + affectedIntro + "\n" + affected.join("\n");
  ShowStationMessage(dialogParent_, text, kCaption, QMessageBox::Warning);
}

}  // namespace kalvora
