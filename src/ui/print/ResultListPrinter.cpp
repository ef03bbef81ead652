#include "ui/print/ResultListPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>

#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/FontSubstitution.h"
#include "ui/print/CertificatePrintDialog.h"

namespace kalvora {
namespace {

constexpr int kPdfResolution = 600;

QString Text(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

// A name that no earlier list of the folder has taken.
QString NewPdfPath(const QDir& folder) {
  QString stem =
      QStringLiteral("成績リスト_") + QString::fromStdString(FormatFileStamp(CurrentLocalTime()));
  QString path = folder.filePath(stem + ".pdf");
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = folder.filePath(stem + "_" + QString::number(n) + ".pdf");
  }
  return path;
}

Qt::Alignment AlignmentOf(ListTextAlign align) {
  switch (align) {
    case ListTextAlign::kCentre:
      return Qt::AlignHCenter;
    case ListTextAlign::kRight:
      return Qt::AlignRight;
    case ListTextAlign::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

void PaintResultListPage(QPainter& painter, const ResultListGrid& grid,
                         const ResultListPage& page) {
  painter.save();
  QFont font(Text(grid.face));
  font.setPixelSize(std::max(1, grid.fontPixels));
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, grid.penWidth, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  for (const ListFrame& f : page.frames)
    painter.drawRect(QRect(QPoint(f.left, f.top), QPoint(f.right - 1, f.bottom - 1)));
  for (const ListText& t : page.texts) {
    QRect rect(QPoint(t.left, t.top), QPoint(t.right - 1, t.bottom - 1));
    painter.drawText(rect,
                     AlignmentOf(t.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     Text(t.text));
  }
  painter.restore();
}

ResultListPrinter::ResultListPrinter(const StationConfig& config, QWidget* dialogParent)
    : config_(config), dialogParent_(dialogParent) {
  InstallFontSubstitutions();  // the list's face is a Windows face
}

ResultListPrinter::~ResultListPrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
}

bool ResultListPrinter::AskForPrinter() {
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer_.get(), dialogParent_);
  // The same choices as for certificates: all pages, no selection, no file.
  ConfigureCertificatePrintDialog(dialog);
  return dialog.exec() == QDialog::Accepted;
}

bool ResultListPrinter::SetUpPdfFile() {
  QString folderName = QString::fromStdString(config_.listPdfFolder);
  QDir folder(QDir(QString::fromStdString(config_.dataRoot)).absoluteFilePath(folderName));
  if (!folder.mkpath(".")) {
    errorText_ = QStringLiteral("リストのPDFフォルダを作成できません。\n") + folder.path();
    return false;
  }
  outputFile_ = NewPdfPath(folder);
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(outputFile_);
  printer_->setResolution(kPdfResolution);
  // The list keeps its own margin of 118 units inside the printable area.
  printer_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return true;
}

bool ResultListPrinter::BeginDocument() {
  errorText_.clear();
  outputFile_.clear();
  pagesPrinted_ = 0;
  const bool toPdf = !config_.listPdfFolder.empty();
  if (toPdf ? !SetUpPdfFile() : !AskForPrinter()) {
    printer_.reset();
    return false;
  }
  printer_->setDocName(QString());
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    errorText_ = toPdf ? QStringLiteral("リストのPDFファイルを作成できません。\n") + outputFile_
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

bool ResultListPrinter::PrintList(const ResultListDocument& document,
                                  const ResultListOptions& options) {
  if (!painter_ || !painter_->isActive()) return false;
  const ResultListGrid grid = ComposeResultList(document, page_, options);
  for (const ResultListPage& page : grid.pages) {
    if (pagesPrinted_ > 0 && !printer_->newPage()) return false;
    PaintResultListPage(*painter_, grid, page);
    ++pagesPrinted_;
  }
  return true;
}

bool ResultListPrinter::EndDocument() {
  if (!painter_) return false;
  bool ok = painter_->end();
  if (!ok) errorText_ = QStringLiteral("印刷を終了できません。");
  painter_.reset();
  printer_.reset();
  return ok;
}

}  // namespace kalvora
