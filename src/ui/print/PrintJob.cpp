#include "ui/print/PrintJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/text/DateText.h"
#include "ui/print/CertificatePrintDialog.h"

namespace kalvora {
namespace {

constexpr int kPdfResolution = 600;

// A name that no earlier document of the folder has taken.
QString NewPdfPath(const QDir& folder, const QString& stemPrefix) {
  QString stem = stemPrefix + QString::fromStdString(FormatFileStamp(CurrentLocalTime()));
  QString path = folder.filePath(stem + ".pdf");
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = folder.filePath(stem + "_" + QString::number(n) + ".pdf");
  }
  return path;
}

}  // namespace

PrintJob::PrintJob(const StationConfig& config, PrintJobKind kind, QWidget* dialogParent)
    : config_(config), kind_(std::move(kind)), dialogParent_(dialogParent) {}

PrintJob::~PrintJob() {
  if (painter_ && painter_->isActive()) painter_->end();
}

bool PrintJob::AskForPrinter() {
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer_.get(), dialogParent_);
  // Certificates and lists offer the same choices: all pages, no selection, no file.
  ConfigureCertificatePrintDialog(dialog);
  return dialog.exec() == QDialog::Accepted;
}

bool PrintJob::SetUpPdfFile() {
  QString folderName = QString::fromStdString(kind_.pdfFolder);
  QDir folder(QDir(QString::fromStdString(config_.dataRoot)).absoluteFilePath(folderName));
  if (!folder.mkpath(".")) {
    errorText_ = kind_.folderError + "\n" + folder.path();
    return false;
  }
  outputFile_ = NewPdfPath(folder, kind_.pdfStem);
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(outputFile_);
  printer_->setResolution(kPdfResolution);
  // No margins: a certificate's form is the whole sheet, and a list keeps its
  // own margin inside the printable area.
  printer_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return true;
}

bool PrintJob::Begin() {
  errorText_.clear();
  outputFile_.clear();
  pagesPrinted_ = 0;
  const bool toPdf = !kind_.pdfFolder.empty();
  if (toPdf ? !SetUpPdfFile() : !AskForPrinter()) {
    printer_.reset();
    return false;
  }
  printer_->setDocName(QString());
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    errorText_ =
        toPdf ? kind_.fileError + "\n" + outputFile_ : QStringLiteral("印刷を開始できません。");
    painter_.reset();
    printer_.reset();
    return false;
  }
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
  if (pagesPrinted_ > 0 && !printer_->newPage()) return false;
  ++pagesPrinted_;
  return true;
}

void PrintJob::Abort() {
  if (printer_ && painter_ && painter_->isActive()) {
    // A printer's spool job is cancelled; a PDF file is finished, then removed.
    if (outputFile_.isEmpty()) printer_->abort();
    painter_->end();
  }
  painter_.reset();
  printer_.reset();
  if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
}

bool PrintJob::End() {
  if (!painter_) return false;
  bool ok = painter_->end();
  if (!ok) errorText_ = QStringLiteral("印刷を終了できません。");
  painter_.reset();
  printer_.reset();
  return ok;
}

}  // namespace kalvora
