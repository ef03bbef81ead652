#include "ui/print/CertificatePrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/app/StationPaths.h"
#include "core/text/DateText.h"
#include "ui/app/FontSubstitution.h"
#include "ui/print/CertificatePagePainter.h"
#include "ui/print/CertificatePrintDialog.h"

namespace kalvora {
namespace {

constexpr int kPdfResolution = 600;

// A name that no earlier document of the folder has taken.
QString NewPdfPath(const QDir& folder) {
  QString stem =
      QStringLiteral("賞状_") + QString::fromStdString(FormatFileStamp(CurrentLocalTime()));
  QString path = folder.filePath(stem + ".pdf");
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = folder.filePath(stem + "_" + QString::number(n) + ".pdf");
  }
  return path;
}

}  // namespace

CertificatePrinter::CertificatePrinter(StationConfig& config, QWidget* dialogParent)
    : config_(config),
      dialogParent_(dialogParent),
      composer_(config.counters, config.ConfigFile(paths::kInitDat)) {
  InstallFontSubstitutions();  // the faces of the layout files are Windows faces
}

CertificatePrinter::~CertificatePrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
}

void CertificatePrinter::Prepare() {
  composer_.Prepare();
}

void CertificatePrinter::LoadLayout() {
  composer_.LoadLayout(config_.ConfigFolder(), config_.body.number, config_.body.letter);
}

bool CertificatePrinter::AskForPrinter() {
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer_.get(), dialogParent_);
  ConfigureCertificatePrintDialog(dialog);
  return dialog.exec() == QDialog::Accepted;
}

bool CertificatePrinter::SetUpPdfFile() {
  QString folderName = QString::fromStdString(config_.certificatePdfFolder);
  QDir folder(QDir(QString::fromStdString(config_.dataRoot)).absoluteFilePath(folderName));
  if (!folder.mkpath(".")) {
    errorText_ = QStringLiteral("賞状のPDFフォルダを作成できません。\n") + folder.path();
    return false;
  }
  outputFile_ = NewPdfPath(folder);
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(outputFile_);
  printer_->setResolution(kPdfResolution);
  // The whole sheet is the form: no margins.
  printer_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return true;
}

bool CertificatePrinter::BeginDocument() {
  errorText_.clear();
  outputFile_.clear();
  pagesPrinted_ = 0;
  const bool toPdf = !config_.certificatePdfFolder.empty();
  if (toPdf ? !SetUpPdfFile() : !AskForPrinter()) {
    printer_.reset();
    return false;
  }
  printer_->setDocName(QString());
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    errorText_ = toPdf ? QStringLiteral("賞状のPDFファイルを作成できません。\n") + outputFile_
                       : QStringLiteral("印刷を開始できません。");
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

bool CertificatePrinter::PrintCertificate(const CandidateRecord& data) {
  if (!painter_ || !painter_->isActive()) return false;
  if (pagesPrinted_ > 0 && !printer_->newPage()) return false;
  CertificatePage page = composer_.ComposePage(data, page_, faces_);
  PaintCertificatePage(*painter_, page);
  ++pagesPrinted_;
  return true;
}

bool CertificatePrinter::EndDocument() {
  if (!painter_) return false;
  bool ok = painter_->end();
  if (!ok) errorText_ = QStringLiteral("印刷を終了できません。");
  painter_.reset();
  printer_.reset();
  return ok;
}

}  // namespace kalvora
